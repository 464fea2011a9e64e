// Records read through their field tables: defaults where the file is silent, and one error that
// names the whole path to a refused value and says what is wrong with it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/JsonRecord.h"
#include "engine/Color.h"

namespace unbroken {

// Serves both as a single nested record and as a list element, so refused values can be checked
// under paths such as part.size and parts[1].size.
struct Part {
    std::string name;
    int size = 48;
};

struct Whole {
    int count = 3;
    float speed = 10;
    Part part;
    std::vector<Part> parts;
    engine::Color light = engine::Color::Clear();
    engine::Color dark = engine::Color::Clear();
    std::string clip;
    float volume = 1;
};

template <>
struct JsonFields<Part> {
    // A missing name is refused only once a Part object is there to read: a Whole without "part"
    // passes, while an empty object under "part" fails with 'part.name': missing.
    static constexpr auto fields =
        std::tuple{Required("name", &Part::name), Field("size", &Part::size)};
};

template <>
struct JsonFields<Whole> {
    // The group nests clip and volume under "music" in the JSON although they are plain members of
    // Whole, so their errors carry the path music.volume. A silent dark takes the value of light
    // instead of its own member default.
    static constexpr auto fields =
        std::tuple{Field("count", &Whole::count),
                   Field("speed", &Whole::speed),
                   Field("part", &Whole::part),
                   Field("parts", &Whole::parts),
                   Field("light", &Whole::light),
                   FieldOr("dark", &Whole::dark, &Whole::light),
                   Group("music", Field("clip", &Whole::clip), Field("volume", &Whole::volume))};

    // Holds limits the field types cannot express: 500 fits an int but is refused here, while 100
    // still passes. The name given to the error has to match the JSON key, since it becomes the
    // path in the message.
    static void Check(const Whole& w) {
        if (w.count > 100) throw JsonFieldError("count", "out of range: at most 100");
    }
};

namespace {

using nlohmann::json;

TEST(JsonRecord, SilentFieldsKeepTheirDefaults) {
    // A null counts as silent, so count stays 3, and a key outside the table is ignored rather
    // than refused.
    const Whole w = JsonRecordFrom<Whole>({{"count", nullptr}, {"unknown", "ignored"}});
    EXPECT_EQ(w.count, 3);
    EXPECT_FLOAT_EQ(w.speed, 10);
    EXPECT_EQ(w.part.size, 48);
    EXPECT_TRUE(w.parts.empty());
    EXPECT_FLOAT_EQ(w.volume, 1);
}

TEST(JsonRecord, ReadsNestedRecordsListsAndGroups) {
    const Whole w =
        JsonRecordFrom<Whole>({{"count", 7},
                               {"part", {{"name", "a"}}},
                               {"parts", {{{"name", "b"}, {"size", 5}}, {{"name", "c"}}}},
                               {"music", {{"clip", "Music/Theme"}, {"volume", 0.5}}}});
    EXPECT_EQ(w.count, 7);
    EXPECT_EQ(w.part.name, "a");
    EXPECT_EQ(w.part.size, 48);
    ASSERT_EQ(w.parts.size(), 2u);
    EXPECT_EQ(w.parts[0].size, 5);
    EXPECT_EQ(w.parts[1].name, "c");
    EXPECT_EQ(w.clip, "Music/Theme");
    EXPECT_FLOAT_EQ(w.volume, 0.5f);
    // The same table serves nlohmann's own conversion.
    EXPECT_EQ(json({{"name", "d"}, {"size", 9}}).get<Part>().size, 9);
}

TEST(JsonRecord, AFieldLeftOutTakesTheValueItFallsBackOn) {
    const Whole same = JsonRecordFrom<Whole>({{"light", "#ff0000"}});
    EXPECT_EQ(same.dark, same.light);
    const Whole own = JsonRecordFrom<Whole>({{"light", "#ff0000"}, {"dark", "#0000ff"}});
    // Each pair of hex digits maps onto 0 to 1, so ff becomes 1, and six digits without alpha give
    // an opaque colour.
    EXPECT_EQ(own.dark, (engine::Color{0, 0, 1, 1}));
}

TEST(JsonRecord, ARefusalNamesThePathAndWhatIsWrong) {
    // The refusals of count come from different rules: 1e20 exceeds int, 2.5 is not whole, and 500
    // is stopped by Check. Braces matter in the "parts" inputs: one pair fewer turns the list into
    // an object, which is the wrong type.
    const struct {
        json input;
        std::string message;  // the start of the error's text
    } cases[] = {
        {{{"count", "many"}}, "field 'count': wrong type"},
        {{{"count", 1e20}}, "field 'count': out of range"},
        {{{"count", 2.5}}, "field 'count': out of range"},
        {{{"speed", 1e300}}, "field 'speed': out of range"},
        {{{"count", 500}}, "field 'count': out of range: at most 100"},
        {{{"part", 4}}, "field 'part': wrong type"},
        {{{"part", json::object()}}, "field 'part.name': missing"},
        {{{"part", {{"name", "a"}, {"size", "big"}}}}, "field 'part.size': wrong type"},
        {{{"parts", {{{"name", "a"}}, {{"name", "b"}, {"size", true}}}}},
         "field 'parts[1].size': wrong type"},
        {{{"parts", {{"name", "a"}}}}, "field 'parts': wrong type"},
        {{{"music", {{"volume", "loud"}}}}, "field 'music.volume': wrong type"},
        {{{"music", "Theme"}}, "field 'music': wrong type"},
        {{{"dark", 7}}, "field 'dark': wrong type"},
        // Every digit of a colour text is read, not only the digits before the first that is not.
        {{{"light", "#1g2233"}}, "field 'light': wrong type"},
        {json::array(), "wrong type: must be an object, not array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.dump());
        try {
            JsonRecordFrom<Whole>(c.input);
            ADD_FAILURE() << "accepted";
        } catch (const JsonFieldError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and the rest of the text may vary.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(JsonRecord, ARefusedTextIsNeverQuoted) {
    try {
        // The size is refused for being text. Both strings contain "secret", so the search below
        // catches a leak of the refused value or of its valid neighbour.
        JsonRecordFrom<Whole>(
            {{"parts", {{{"name", "a-secret-key"}, {"size", "another-secret"}}}}});
        ADD_FAILURE() << "accepted";
    } catch (const JsonFieldError& e) {
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace unbroken
