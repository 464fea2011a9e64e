// A material: a shader name with named float properties and a main texture. The renderer reads
// them; game code only sets values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class RenderTexture;

struct Material {
    std::string shader;
    std::map<std::string, float> floats;
    std::shared_ptr<RenderTexture> mainTexture;
    std::string mainTextureImage;  // a picture's resource path used as main texture instead

    float GetFloat(const std::string& name) const {
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
};

// An off-screen target that the renderer draws a subtree into when asked to update it.
class RenderTexture {
  public:
    // Tells this texture from an earlier one that lived at the same address.
    const std::uint64_t serial = NextSerial();
    int width = 1024;
    int height = 1024;
    bool created = false;
    int updateCount = 0;                 // bumped each time the content must be redrawn
    std::shared_ptr<Material> material;  // what an update draws; none clears the texture

    void Initialize() { created = true; }
    void Update() { ++updateCount; }

  private:
    static std::uint64_t NextSerial() {
        static std::uint64_t last = 0;
        return ++last;
    }
};

}  // namespace engine
