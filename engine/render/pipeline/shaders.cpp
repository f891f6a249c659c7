#include "engine/render/pipeline/shaders.h"

#include <string>

namespace engine::shaders {

// One warm key light over a cool fill, worked out at the vertices: the meshes are flat-shaded,
// so a face's light is the same all over it and the pixels only carry it. TWO_SIDED draws (no
// culling) light both sides and pick by facing; one-sided draws light the side `u_side` shows.
const char* const mesh_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_tint;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform vec4 u_color;
uniform float u_emission;
uniform int u_unlit;
uniform float u_side;  // 1: front faces are drawn, -1: back faces (one-sided only)
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_pos;
uniform float u_fog_density;
out vec3 v_colour;
#if TWO_SIDED
out vec3 v_back;
#endif
out vec3 v_fog;  // from the eye, in units of the haze's density

vec3 lit(vec3 base, vec3 n) {
  if (u_unlit != 0) return base;
  float diffuse = max(dot(n, -u_light_dir), 0.0);
  float sky = 0.5 + 0.5 * n.y;  // faces turned up catch more of the fill
  // Shadowed sides take the fill's colour, lit ones the light's: a face square to the light
  // shows the material as picked, never washed out past it.
  vec3 fill = u_ambient * (0.75 + 0.35 * sky);
  return base * mix(fill, u_light_color, diffuse) + base * u_emission;
}

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 base = u_color.rgb * a_tint;
  vec3 n = normalize(u_normal_matrix * a_normal);
#if TWO_SIDED
  v_colour = lit(base, n);
  v_back = lit(base, -n);
#else
  v_colour = lit(base, n * u_side);
#endif
  v_fog = (world.xyz - u_camera_pos) * u_fog_density;
  gl_Position = u_view_projection * world;
}
)";

// Distance haze in the backdrop's colour, per pixel: a long ground triangle fades along its length.
// Its uniforms stay the same from one mesh to the next but for the odd see-through one: a software
// GL stores the pixel stage's whole state again, some 64 KB, at each draw that changes one.
const char* const mesh_fragment = R"(
in vec3 v_colour;
#if TWO_SIDED
in vec3 v_back;
#endif
in vec3 v_fog;
uniform float u_alpha;
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
#if TWO_SIDED
  vec3 colour = gl_FrontFacing ? v_colour : v_back;
#else
  vec3 colour = v_colour;
#endif
  float fog = 1.0 - exp(-length(v_fog));
  o_color = vec4(mix(colour, u_fog_color, fog), u_alpha);
}
)";

std::string mesh_source(const char* stage, bool two_sided) {
  return std::string("#version 330 core\n#define TWO_SIDED ") + (two_sided ? "1" : "0") + "\n" + stage;
}

const char* const sky_vertex = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
void main() { gl_Position = vec4(a_corner * 2.0 - 1.0, 1.0, 1.0); }  // on the far plane
)";

namespace {

// The themed backdrop, drawn behind everything: a gradient sky and two layers of procedural
// silhouettes that scroll with the camera at different rates for depth. THEME picks the scenery
// at compile time (0 warehouse, 1 miami, 2 mega city, 3 rocky mountain): a software rasteriser
// runs every side of a branch, so one program holding all four themes cost four themes a pixel.
// What depends on the column alone (where a tower, a peak or a palm stands, its height) is worked
// out once a column: the columns program runs a vertex per column of the viewport and its four
// values are captured into a row (transform feedback), and the screen's pixels read their column's
// from it and do only what varies with height. A software GL runs vertex programs as the draw is
// handed to it, so the row is there before the sky's pixels are queued: unlike a row drawn into a
// texture, nothing waits for the GL's threads to finish drawing.
const char* const sky_common = R"(
uniform vec4 u_viewport;  // pixels: x, y, width, height
uniform vec3 u_top;
uniform vec3 u_horizon_color;
uniform vec3 u_bottom;
uniform float u_horizon;
uniform vec3 u_far;
uniform vec3 u_near;
uniform vec3 u_accent;
uniform float u_scroll;

const float NONE = -1e9;  // a height no pixel is under
float hash(float n) { return fract(sin(n * 127.1) * 43758.5453); }
float tri(float x) { return 1.0 - abs(fract(x) * 2.0 - 1.0); }
)";

const char* const sky_columns_vertex = R"(
out vec4 v_column;

vec4 column(float x, float far_x, float near_x, float aspect) {
  float h = u_horizon;
#if THEME == 0
  // Shelving: x top of the rack (NONE between racks), y 1 on its uprights; z the lamp's offset.
  float cell = floor(far_x / 0.9);
  float lx = fract(far_x / 0.9);
  float top = h + 0.22 + 0.06 * hash(cell);
  float lamp_x = (floor(near_x / 1.4) + 0.5) * 1.4;
  return vec4(lx > 0.06 && lx < 0.86 ? top : NONE, lx < 0.1 || lx > 0.82 ? 1.0 : 0.0, near_x - lamp_x, 0.0);
#elif THEME == 1
  // x the glints' wobble, y the top of a ship (NONE: no ship), z the palm's offset, w its crown
  // (NONE: no palm).
  float ship = floor(far_x / 1.7);
  float sx = fract(far_x / 1.7);
  float ship_top = h + 0.018 + step(0.34, sx) * step(sx, 0.37) * 0.02;
  float palm = floor(near_x / 0.8);
  float crown_y = h + 0.2 + 0.05 * hash(palm + 3.0);
  return vec4(sin(x * 40.0) * 0.5, hash(ship) > 0.45 && sx > 0.3 && sx < 0.42 ? ship_top : NONE,
              fract(near_x / 0.8) - 0.5, hash(palm + 7.0) > 0.3 ? crown_y : NONE);
#elif THEME == 2
  // x the far tower's top (NONE between towers), y its window column's seed, z 0 between window
  // columns, 1 for the accent's lights and 2 for the pink ones, w the near block's top.
  float b = floor(far_x / 0.11);
  float bx = fract(far_x / 0.11);
  float top = h + 0.08 + 0.38 * hash(b);
  float wx = fract(far_x / 0.016);
  float lights = wx > 0.3 && wx < 0.8 ? (mod(floor(far_x / 0.016), 5.0) < 1.0 ? 2.0 : 1.0) : 0.0;
  float nb = floor(near_x / 0.2);
  float near_top = h + 0.04 + 0.18 * hash(nb + 11.0);
  return vec4(bx > 0.06 ? top : NONE, floor(far_x / 0.016) * 7.3, lights, fract(near_x / 0.2) > 0.04 ? near_top : NONE);
#else
  // x the peak's top, y where its snow starts (NONE: bare), z the pines' and the ridge's top.
  float peaks = 0.26 * tri(far_x * 0.7 + 0.3) + 0.12 * tri(far_x * 1.9 + 0.1) + 0.05 * tri(far_x * 4.3);
  float ridge = 0.05 + 0.03 * sin(near_x * 2.0);
  float pine = floor(near_x / 0.07);
  float tx = abs(fract(near_x / 0.07) - 0.5) * 2.0;
  float tree = (0.06 + 0.05 * hash(pine)) * (1.0 - tx);
  return vec4(h + peaks, peaks > 0.2 ? h + peaks - 0.035 : -NONE, max(h + ridge + tree * step(0.25, hash(pine + 5.0)), h + ridge), 0.0);
#endif
}

void main() {
  float aspect = u_viewport.z / u_viewport.w;
  float x = ((float(gl_VertexID) + 0.5) / u_viewport.z) * aspect;  // the column's pixel centre
  v_column = column(x, x + u_scroll, x + u_scroll * 2.5, aspect);
}
)";

const char* const sky_fragment = R"(
uniform samplerBuffer u_columns;
out vec4 o_color;

void main() {
  vec2 uv = (gl_FragCoord.xy - u_viewport.xy) / u_viewport.zw;
  float aspect = u_viewport.z / u_viewport.w;
  float x = uv.x * aspect;
  float y = uv.y;
  float h = u_horizon;
  vec4 col = texelFetch(u_columns, int(gl_FragCoord.x - u_viewport.x));
  vec3 c = y > h ? mix(u_horizon_color, u_top, smoothstep(h, 1.0, y)) : mix(u_horizon_color, u_bottom, smoothstep(h, 0.0, y) * 0.9 + 0.1);

#if THEME == 0
    // Racks of shelving on the far wall, hanging lamps with pools of light.
    if (y < col.x && y > h - 0.12) {
      c = mix(c, u_far, 0.85);
      if (fract((y - h) / 0.075) < 0.16 || col.y > 0.5) c = mix(c, u_near, 0.7);
    }
    vec2 d = vec2(col.z, (y - 0.9) * 1.6);
    c += u_accent * 0.55 * exp(-dot(d, d) * 60.0);
    float cone = smoothstep(0.25 + (0.9 - y) * 0.35, 0.0, abs(col.z)) * smoothstep(0.0, 0.9, y) * step(y, 0.9);
    c += u_accent * 0.12 * cone;
    if (abs(col.z) < 0.006 && y > 0.9) c = u_near;
#elif THEME == 1
    // Sun on the horizon, the sea with glints, ships far out, palms nearer.
    vec2 sun = vec2(0.62 * aspect + u_scroll * 0.2, h + 0.11);
    float r = length(vec2(x, y) - sun);
    c = mix(c, u_accent, smoothstep(0.1, 0.095, r) * step(h, y));
    c += u_accent * 0.25 * exp(-r * r * 30.0) * step(h, y);
    if (y < h) c = mix(c, u_accent, 0.25 * step(0.93, fract(y * 90.0 + col.x)) * smoothstep(0.0, h, y));
    if (y > h && y < col.y) c = u_far;
    float px = col.z + 0.04 * (y - h) * 10.0 * 0.1;
    float crown_y = col.w;
    if (crown_y > NONE) {
      if (abs(px - 0.015 * (y - h) / 0.2) < 0.008 && y < crown_y && y > h - 0.1) c = u_near;
      // Seven fronds round the crown, |sin 3.5a| of the angle a about it, from its cosine alone:
      // sin²(3.5a) = (1 - cos 7a) / 2 and cos 7a = T7(cos a), with no arc tangent nor sine.
      vec2 q = vec2(px - 0.015, (y - crown_y) * 1.2);
      float r = length(q);
      float k = q.x / max(r, 1e-6);
      float k2 = k * k;
      float cos7 = k * (((64.0 * k2 - 112.0) * k2 + 56.0) * k2 - 7.0);
      float frond = 0.09 * (0.35 + 0.65 * sqrt(max(0.5 - 0.5 * cos7, 0.0))) * (q.y < 0.0 ? 0.8 : 1.0);
      if (r < frond) c = u_near;
    }
#elif THEME == 2
    // Two skylines: far towers with lit windows, nearer darker blocks.
    if (y < col.x) {
      c = u_far;
      float wy = fract(y / 0.022);
      float lit = step(0.55, hash(col.y + floor(y / 0.022) * 3.1));
      if (col.z > 0.5 && wy > 0.35 && wy < 0.8 && lit > 0.5)
        c = mix(u_far, col.z > 1.5 ? vec3(1.0, 0.3, 0.85) : u_accent, 0.7);
    }
    if (y < col.w) c = u_near;
    c += u_accent * 0.08 * exp(-abs(y - h) * 25.0);
#else
    // Far peaks with snow caps, a nearer ridge of pines.
    if (y < col.x) c = y > col.y ? u_accent : mix(u_far, u_horizon_color, 0.2);
    if (y < col.z) c = u_near;
#endif
  o_color = vec4(c, 1.0);
}
)";

std::string sky_source(const char* stage, int theme) {
  return "#version 330 core\n#define THEME " + std::to_string(theme) + "\n" + sky_common + stage;
}

}  // namespace

const char* const sky_columns_output = "v_column";

std::string sky_columns_vertex_for(int theme) { return sky_source(sky_columns_vertex, theme); }

std::string sky_fragment_for(int theme) { return sky_source(sky_fragment, theme); }

const char* const particle_vertex = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_position_size;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_rotation;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec2 c = a_corner - 0.5;
  float r = radians(a_rotation);
  vec2 turned = vec2(c.x * cos(r) - c.y * sin(r), c.x * sin(r) + c.y * cos(r));
  vec3 world = a_position_size.xyz + (u_right * turned.x + u_up * turned.y) * a_position_size.w;
  v_uv = a_corner;
  v_color = a_color;
  gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

const char* const particle_fragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform int u_square;
out vec4 o_color;
void main() {
  float alpha = v_color.a;
  if (u_square == 0) alpha *= smoothstep(1.0, 0.55, length(v_uv - 0.5) * 2.0);
  if (alpha <= 0.003) discard;
  o_color = vec4(v_color.rgb, alpha);
}
)";

}  // namespace engine::shaders
