// An animation player: plays one clip on its node, advancing with the game clock in Update and
// posing the node from the clip each frame. A clip that plays once holds its last pose and
// stops; a looping clip starts over. `onEnd` is raised each time the clip reaches its end.
#pragma once

#include <memory>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Animation : public Component {
  public:
    std::shared_ptr<const AnimationClip> clip;
    Event<> onEnd;

    // Starts the clip from its beginning (again, when it is playing) and poses the node at
    // once; nothing without a clip.
    void Play();
    void Stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    // Seconds into the clip.
    float time() const { return _time; }

    void Update() override;

  private:
    ClipBase _base;
    float _time = 0;
    bool _playing = false;
};

}  // namespace engine
