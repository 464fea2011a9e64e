// A keyframed animation clip, authored as JSON under assets/Animations/: tracks for a node's
// position (an offset from where the node was when the clip started), scale, rotation about z in
// degrees, colour (a tint multiplying the node's graphic's own colour) and alpha (the node's
// fading group), each channel a curve over the clip's seconds.
//
//   {"length": 0.6, "wrap": "once",
//    "tracks": {"rotation": {"curve": "easeInOut", "keys": [[0, -14], [0.3, 8], [0.6, 0]]},
//               "scale": {"keys": [[0, [0.5, 0.5]], [0.6, [1, 1]]]}}}
//
// A key is [time, value] (a number, or [x, y] for position and scale, [r, g, b, a] for colour)
// or {"time": t, "value": v, "in": slope, "out": slope}. A track's "curve" sets the slopes of
// keys that give none: "linear" (the default: straight between keys), "easeInOut" (flat at each
// key) or "smooth" (the slope of the neighbours, so the motion does not stop at inner keys).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Math.h"

namespace engine {

class Node;

enum class WrapMode { Once, Loop };

// What a node looks like when its clip starts; the clip's offsets and tints apply to it.
struct ClipBase {
    Vec3 position;
    Color color = Color::White();
};

class AnimationClip {
  public:
    enum class Channel {
        PositionX,
        PositionY,
        ScaleX,
        ScaleY,
        Rotation,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        Alpha
    };
    struct Track {
        Channel channel;
        AnimationCurve curve;
    };

    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<Track> tracks;

    // Reads a clip; on a fault, none and `error` says what is wrong and where.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& json, std::string& error);
    // The clip at a resource path ("Animations/ErrorMarker"), read once and shared; null, with
    // one error line in the log, when it is missing or faulty.
    static std::shared_ptr<const AnimationClip> Load(const std::string& path);

    // The value of a channel at a time of the clip, or none when the clip has no such track.
    std::optional<float> Value(Channel channel, float time) const;
    // Poses the node as the clip has it at `time` (seconds from the clip's start).
    void Sample(Node& node, const ClipBase& base, float time) const;
};

}  // namespace engine
