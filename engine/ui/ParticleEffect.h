// A burst of confetti-like particles: Play() throws `burstCount` small pieces from the node's
// position; they fly, fall, spin and fade over their lifetime.
#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEffect : public Graphic {
  public:
    ParticleEffect() { raycastTarget = false; }

    int burstCount = 60;
    float speed = 900;      // initial speed, world units per second
    float spread = 70;      // half-angle of the throw around straight up, degrees
    float gravity = -1600;  // world units per second squared
    float lifetime = 1.6f;  // seconds
    Vec2 size{22, 12};      // size of one piece
    std::vector<Color> colors{Color::White()};
    bool playOnEnable = true;

    void Play();
    bool isPlaying() const { return !_particles.empty(); }
    size_t particleCount() const { return _particles.size(); }

    void OnEnable() override;
    void Update() override;
    void Draw(DrawContext& context) const override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float rotation, spin, age;
        Color color;
    };
    std::vector<Particle> _particles;
};

}  // namespace engine
