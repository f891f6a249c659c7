/*
 * Unpacks 0xRRGGBB into floats: 0xFF8000 gives about (1, 0.5, 0) plus alpha.
 */
#include "engine/render/material.h"

namespace engine {

glm::vec4 rgb_hex(unsigned rgb, float alpha) {
  auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
  return {channel(16), channel(8), channel(0), alpha};
}

}  // namespace engine
