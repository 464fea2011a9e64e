// The one kind of configuration asset ("Settings/..."). A settings class derives from
// SettingsAsset<itself> and gives its SETTINGS_ASSET_PATH; its .cpp gives the field table
// (common/JsonRecord.h), includes engine/SettingsLoader.h and instantiates the base there
// (`template class engine::SettingsAsset<GameSettings>;`), so the table and the loading stay in
// that one file and the header says `extern template`.
//
// Instance(): on first use the file is read, parsed with the depth limit and read through the
// table, and the record is kept. A file that is missing or cannot be used is logged once, naming
// the file and the field and what is wrong with it, and the record's defaults are kept in its
// place, so no reader ever sees a missing record. The message never quotes the file's text: some
// of these files hold keys.
//
// A class may add `void OnInstance()`, run once on the kept record (the sound pool), and
// `static void OnReset()`, run by Reset().
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace engine {

template <typename T>
class SettingsAsset {
  public:
    // The kept record, loaded on first use (and after Reset()).
    static T& Instance();
    // Drops the kept record, so the next Instance() reads the file again.
    static void Reset();
    // Reads a record from an object; throws unbroken::JsonFieldError naming the field.
    static T FromJson(const nlohmann::json& json);

  private:
    static std::unique_ptr<T>& Kept();
};

}  // namespace engine
