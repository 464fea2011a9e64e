// Clip files to tracks of curves, and a clip's pose of a node at a moment.
#include "engine/AnimationClip.h"

#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

using Channel = AnimationClip::Channel;

// Reads clip JSON into one curve per channel and poses nodes from those curves. FromJson finds
// each track's kind in TrackKinds, has ReadKey unpack its keys into RawKeys, fills missing slopes
// through DefaultSlope and splits the components into separate curves. Load puts a cache by path
// in front of that. Sample asks Value for every channel and leaves alone whatever the clip has no
// track for, so clips can animate just part of a node.
struct TrackKind {
    const char* name;
    std::vector<Channel> channels;  // one per component of a key's value
};

// The order of the channels is the order of the components in a key's value, and their number is
// the arity ReadKey insists on.
const TrackKind TrackKinds[] = {
    {"position", {Channel::PositionX, Channel::PositionY}},
    {"scale", {Channel::ScaleX, Channel::ScaleY}},
    {"rotation", {Channel::Rotation}},
    {"color", {Channel::ColorR, Channel::ColorG, Channel::ColorB, Channel::ColorA}},
    {"alpha", {Channel::Alpha}},
};

// Checks as a double, before narrowing: infinities, NaN and magnitudes above 1e6 are refused, and
// `out` keeps its old value on failure.
bool Number(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e6) return false;
    out = static_cast<float>(d);
    return true;
}

// The key's time, its value's components and its given slopes.
struct RawKey {
    float time = 0;
    std::vector<float> values;
    std::optional<float> in, out;
};

// On a fault the comma operator stores the message in `error` and then yields false as the result.
// `raw` may be half filled by then, so it must be discarded.
bool ReadKey(const nlohmann::json& key, size_t arity, RawKey& raw, std::string& error) {
    const nlohmann::json* time = nullptr;
    const nlohmann::json* value = nullptr;
    if (key.is_array() && key.size() == 2) {
        time = &key[0];
        value = &key[1];
    } else if (key.is_object() && key.contains("time") && key.contains("value")) {
        time = &key["time"];
        value = &key["value"];
        float slope = 0;
        if (key.contains("in")) {
            if (!Number(key["in"], slope)) return error = "\"in\" is not a slope", false;
            raw.in = slope;
        }
        if (key.contains("out")) {
            if (!Number(key["out"], slope)) return error = "\"out\" is not a slope", false;
            raw.out = slope;
        }
    } else {
        return error = "a key is [time, value] or {\"time\", \"value\"}", false;
    }
    if (!Number(*time, raw.time)) return error = "a key's time is not a number", false;
    // A bare number serves one-component tracks only. A one-element array such as [5] also passes
    // for them, through the array branch below.
    if (arity == 1 && value->is_number()) {
        raw.values.resize(1);
        if (!Number(*value, raw.values[0])) return error = "a key's value is out of range", false;
        return true;
    }
    if (!value->is_array() || value->size() != arity)
        return error = "a key's value needs " + std::to_string(arity) + " number(s)", false;
    raw.values.resize(arity);
    for (size_t i = 0; i < arity; ++i)
        if (!Number((*value)[i], raw.values[i]))
            return error = "a key's value is not a number", false;
    return true;
}

// The slope a key leaves with when it gives none.
float DefaultSlope(const std::string& curve, const std::vector<RawKey>& keys, size_t k,
                   size_t component, bool leaving) {
    // Units of value per second. FromJson accepts only rising times, so neighbouring keys have a
    // positive dt there; the test keeps a zero dt from dividing.
    auto slope = [&](size_t a, size_t b) {
        const float dt = keys[b].time - keys[a].time;
        return dt > 0 ? (keys[b].values[component] - keys[a].values[component]) / dt : 0.0f;
    };
    const size_t last = keys.size() - 1;
    if (curve == "easeInOut" || keys.size() < 2) return 0;
    if (curve == "smooth") {
        if (k == 0) return slope(0, 1);
        if (k == last) return slope(last - 1, last);
        // An inner key takes the slope of the chord between its neighbours, ignoring its own
        // value: keys (0, 0), (1, 2), (4, 5) give the middle one (5 - 0) / (4 - 0) = 1.25.
        return slope(k - 1, k + 1);
    }
    // linear: the slope of the segment on that side, flat outside the keys
    if (leaving) return k < last ? slope(k, k + 1) : 0;
    // Both ends of a segment thus get the same slope, which reduces the Hermite cubic to a
    // straight line. At an inner key the arriving and leaving slopes may differ, which makes a
    // corner.
    return k > 0 ? slope(k - 1, k) : 0;
}

}  // namespace

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json,
                                                     std::string& error) {
    AnimationClip clip;
    if (!json.is_object()) return error = "a clip is an object", std::nullopt;
    // The length is read before the tracks because key times are checked against it. `contains`
    // comes first since operator[] on a const json object must not be given a missing key.
    if (!json.contains("length") || !Number(json["length"], clip.length) || clip.length <= 0)
        return error = "\"length\" must be seconds above 0", std::nullopt;
    if (json.contains("name")) {
        if (!json["name"].is_string()) return error = "\"name\" must be text", std::nullopt;
        clip.name = json["name"].get<std::string>();
    }
    if (json.contains("wrap")) {
        const auto& wrap = json["wrap"];
        if (wrap == "once")
            clip.wrap = WrapMode::Once;
        else if (wrap == "loop")
            clip.wrap = WrapMode::Loop;
        else
            return error = "\"wrap\" must be \"once\" or \"loop\"", std::nullopt;
    }
    if (!json.contains("tracks") || !json["tracks"].is_object())
        return error = "\"tracks\" must be an object", std::nullopt;
    for (const auto& [trackName, track] : json["tracks"].items()) {
        const TrackKind* kind = nullptr;
        for (const auto& k : TrackKinds)
            if (trackName == k.name) kind = &k;
        const std::string where = "track \"" + trackName + "\": ";
        if (!kind) return error = where + "not a track of a clip", std::nullopt;
        if (!track.is_object() || !track.contains("keys") || !track["keys"].is_array() ||
            track["keys"].empty())
            return error = where + "needs a list of keys", std::nullopt;
        const std::string curve = track.value("curve", "linear");
        if (curve != "linear" && curve != "easeInOut" && curve != "smooth")
            return error = where + "\"curve\" must be linear, easeInOut or smooth", std::nullopt;
        std::vector<RawKey> keys;
        for (const auto& key : track["keys"]) {
            RawKey raw;
            std::string why;
            if (!ReadKey(key, kind->channels.size(), raw, why))
                return error = where + why, std::nullopt;
            // Both ends are allowed: a key may sit exactly at 0 or at the clip's length.
            if (raw.time < 0 || raw.time > clip.length)
                return error = where + "a key's time is outside the clip", std::nullopt;
            // Equal times are refused as well, so no segment of the resulting curve has zero
            // width.
            if (!keys.empty() && raw.time <= keys.back().time)
                return error = where + "key times must rise", std::nullopt;
            keys.push_back(std::move(raw));
        }
        // Turns keys of many components into curves of one: a position key [0.3, [5, 7]] becomes a
        // frame of value 5 for PositionX and one of 7 for PositionY, both at 0.3. A slope given in
        // the key is shared by all its components, while a default slope is worked out for each.
        for (size_t c = 0; c < kind->channels.size(); ++c) {
            std::vector<Keyframe> frames;
            for (size_t k = 0; k < keys.size(); ++k)
                frames.push_back({keys[k].time, keys[k].values[c],
                                  keys[k].in.value_or(DefaultSlope(curve, keys, k, c, false)),
                                  keys[k].out.value_or(DefaultSlope(curve, keys, k, c, true))});
            clip.tracks.push_back({kind->channels[c], AnimationCurve(std::move(frames))});
        }
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
    // Failures are stored too, as null, so a faulty path is logged once and not read again while
    // the process runs.
    static std::map<std::string, std::shared_ptr<const AnimationClip>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    const JsonLoad load = Resources::LoadJson(path);
    std::string error = load.error;
    if (load.value) {
        if (auto read = FromJson(*load.value, error)) {
            // "Animations/ErrorMarker" is named "ErrorMarker". Without a slash, rfind returns npos
            // and adding 1 wraps to 0, which keeps the whole path.
            if (read->name.empty()) read->name = path.substr(path.rfind('/') + 1);
            clip = std::make_shared<const AnimationClip>(std::move(*read));
        } else {
            error = load.file + ": " + error;
        }
    }
    if (!clip) Log::Error("Animation clip " + path + " is not played: " + error);
    loaded[path] = clip;
    return clip;
}

// The first track with the channel wins. Times before its first key or after its last give that
// key's value, as the curve is clamped.
std::optional<float> AnimationClip::Value(Channel channel, float time) const {
    for (const auto& track : tracks)
        if (track.channel == channel) return track.curve.Evaluate(time);
    return std::nullopt;
}

void AnimationClip::Sample(Node& node, const ClipBase& base, float time) const {
    const auto at = [&](Channel c) { return Value(c, time); };
    // Offsets add to the base, not to the current position, so sampling every frame does not
    // accumulate. With only an x track at 20 and a base of (100, 50), the node goes to (120, 50).
    if (auto x = at(Channel::PositionX), y = at(Channel::PositionY); x || y)
        node.SetLocalPosition(base.position + Vec3{x.value_or(0), y.value_or(0), 0});
    // Scale and rotation replace the node's values outright; the base plays no part in them.
    if (auto x = at(Channel::ScaleX)) node.localScale.x = *x;
    if (auto y = at(Channel::ScaleY)) node.localScale.y = *y;
    if (auto z = at(Channel::Rotation)) node.localRotation = *z;
    if (auto* graphic = node.GetComponent<Graphic>()) {
        const auto r = at(Channel::ColorR), g = at(Channel::ColorG), b = at(Channel::ColorB),
                   a = at(Channel::ColorA);
        // A channel without a track multiplies by 1. A base alpha of 0.5 under a tint of 0.5 gives
        // 0.25, however often it is sampled.
        if (r || g || b || a)
            graphic->color = {base.color.r * r.value_or(1), base.color.g * g.value_or(1),
                              base.color.b * b.value_or(1), base.color.a * a.value_or(1)};
    }
    // Without a CanvasGroup on the node the alpha track has no effect.
    if (auto alpha = at(Channel::Alpha))
        if (auto* group = node.GetComponent<CanvasGroup>()) group->alpha = *alpha;
}

}  // namespace engine
