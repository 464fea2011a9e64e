// Particle simulation and drawing.
#include "engine/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "common/URandom.h"
#include "engine/Engine.h"

namespace engine {

// Play replaces the current particles with a fresh burst, Update moves them and drops the expired
// ones, and Draw emits one rotated quad for each that is left. Positions stay in the node's frame
// until Draw, so moving the node carries the burst along.
void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::Play() {
    auto& random = unbroken::URandom::engineRandom();
    _particles.clear();
    for (int i = 0; i < burstCount; ++i) {
        const float angle = random.Range(-spread, spread) * Deg2Rad;
        const float v = speed * random.Range(0.55f, 1.0f);
        // The angle is measured from straight up, hence sine for x and cosine for y. Starting ages
        // reach a quarter of the lifetime, so the pieces do not all vanish together.
        _particles.push_back({{random.Range(-40.0f, 40.0f), 0},
                              {std::sin(angle) * v, std::cos(angle) * v},
                              random.Range(0.0f, 360.0f),
                              random.Range(-540.0f, 540.0f),
                              random.Range(0.0f, 0.25f) * lifetime,
                              colors.empty() ? Color::White() : colors[i % colors.size()]});
    }
}

void ParticleEffect::Update() {
    const float dt = Engine::Current()->time.deltaTime;
    for (auto& p : _particles) {
        p.velocity.y += gravity * dt;
        // The cap keeps a long frame from reversing the velocity: at dt 0.5 the factor is 0.4, and
        // from about 0.83 it is 0.
        p.velocity = p.velocity * (1 - std::min(1.0f, 1.2f * dt));  // air drag
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleEffect::Draw(DrawContext& context) const {
    for (const auto& p : _particles) {
        // Opacity holds until 70% of the lifetime, then falls linearly: at 85% it is 0.5.
        const float fade = 1 - Clamp01((p.age / lifetime - 0.7f) / 0.3f);
        const float r = p.rotation * Deg2Rad, c = std::cos(r), s = std::sin(r);
        auto& cmd =
            context.Add(DrawCommand::Kind::Quad, node(), p.color.WithAlpha(p.color.a * fade));
        for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            const Vec2 local{corner.x * size.x / 2, corner.y * size.y / 2};
            const Vec2 rotated{local.x * c - local.y * s, local.x * s + local.y * c};
            cmd.points.push_back(
                context.camera.WorldToScreenPoint(node().TransformPoint(p.position + rotated)));
        }
    }
}

}  // namespace engine
