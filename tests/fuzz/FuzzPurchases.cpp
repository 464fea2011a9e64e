// The store's purchases file (purchases.json): the input is the file the local store finds when
// it starts. The store initialises, restores, and sells the no-ads product (answered Complete or
// Pending, as the input's length picks); after each step the file must read and hold what the
// store holds, and a store starting on it next must own the same.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/services/LocalStore.h"

using namespace unbroken;

namespace {

struct Listener : StoreListener {
    bool initialised = false;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void OnInitialized(StoreController&, StoreExtensionProvider&) override { initialised = true; }
    void OnInitializeFailed(InitializationFailureReason) override {}
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent&) override { return answer; }
    void OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason) override {}
};

const std::vector<ProductDefinition> Catalogue = {{"noads", ProductType::NonConsumable, {}}};

void Step(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60);
}

// The file reads and lists what the store owns (a store that owns nothing may have none).
void CheckFile(const std::string& file, const LocalStore& store) {
    std::ifstream in(file);
    if (!in) {
        if (!store.owned().empty()) fuzz::Broken("the store owns products its file lacks");
        return;
    }
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("owned") || !json["owned"].is_array())
        fuzz::Broken("the store left a file it cannot read");
    std::set<std::string> owned;
    for (const auto& id : json["owned"])
        if (id.is_string()) owned.insert(id.get<std::string>());
    if (owned != store.owned()) fuzz::Broken("the file and the store disagree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    const auto folder = fuzz::ScratchFolder("purchases");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    const std::string file = (folder / "purchases.json").string();
    fuzz::WriteFile(file, data, size);

    engine::Engine engine;
    LocalStoreSettings settings;
    settings.initDelay = 0;
    Listener listener;
    listener.answer =
        size % 2 ? PurchaseProcessingResult::Pending : PurchaseProcessingResult::Complete;
    auto& store = engine.SceneRoot().AddChild("Store").AddComponent<LocalStore>(settings, file);
    store.Initialize(listener, Catalogue);
    Step(engine, 3);
    if (!listener.initialised) fuzz::Broken("the store did not initialise");
    store.RestoreTransactions({});
    Step(engine, 2);
    CheckFile(file, store);
    store.InitiatePurchase("noads");
    Step(engine, 1);
    store.ConfirmPurchase();
    Step(engine, 3);
    CheckFile(file, store);
    if (!store.owned().count("noads")) fuzz::Broken("a confirmed purchase is not owned");

    Listener next;
    auto& again = engine.SceneRoot().AddChild("NextRun").AddComponent<LocalStore>(settings, file);
    again.Initialize(next, Catalogue);
    if (again.owned() != store.owned()) fuzz::Broken("the next run owns something else");
    return 0;
}
