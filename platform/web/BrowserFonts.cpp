// Fetching font files on demand into the in-memory file system. The JavaScript side keeps what
// it asked for on Module.unbrokenFonts (asked, arrived, failed), where the browser test reads it.
#include "platform/web/BrowserFonts.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, unbroken_fonts_fetch, (const char* file, const char* folder), {
    var fonts = Module.unbrokenFonts || (Module.unbrokenFonts = {asked: {}, arrived: [], failed: [], fresh: false});
    var name = UTF8ToString(file), target = UTF8ToString(folder) + "/" + name;
    if (fonts.asked[name]) return;
    fonts.asked[name] = true;
    fetch("fonts/" + name)
        .then(function(response) {
            if (!response.ok) throw new Error("HTTP " + response.status);
            return response.arrayBuffer();
        })
        .then(function(data) {
            FS.writeFile(target, new Uint8Array(data));
            fonts.arrived.push(name);
            fonts.fresh = true;
        })
        .catch(function(e) {
            // Asked again with the next language change; the texts keep the packed fonts.
            delete fonts.asked[name];
            fonts.failed.push(name);
            console.warn("Cannot load the font " + name + ": " + e);
        });
});

EM_JS(int, unbroken_fonts_take_arrived, (), {
    var fonts = Module.unbrokenFonts;
    if (!fonts || !fonts.fresh) return 0;
    fonts.fresh = false;
    return 1;
});
// clang-format on

}  // namespace

namespace unbroken {

std::vector<std::string> BrowserFonts::FilesFor(const std::string& language) {
    for (const char* cjk : {"Japanese", "Korean", "ChineseSimplified", "ChineseTraditional"})
        if (language == cjk) return {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"};
    return {};
}

void BrowserFonts::Fetch(const std::vector<std::string>& files, const std::string& folder) {
    for (const std::string& file : files) unbroken_fonts_fetch(file.c_str(), folder.c_str());
}

bool BrowserFonts::TakeArrived() {
    return unbroken_fonts_take_arrived() != 0;
}

}  // namespace unbroken
