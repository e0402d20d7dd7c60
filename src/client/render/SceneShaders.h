/*
 * Holds the GLSL bodies for four kinds of draw: lit meshes, the outline mask, light beams and
 * fullscreen passes. Stages are paired by the names of their in and out variables, so a renamed
 * varying must change on both sides. The mesh vertex stage feeds both the lit and the flat
 * fragment stage, so a mask covers the same pixels as its mesh. The flat stage writes width into
 * alpha, and the outline stage later reads it back from that mask. The fullscreen vertex stage
 * serves the copy and outline passes.
 */
#pragma once
// Shader bodies of the 3D view. Colours are lit in linear space and stored gamma-encoded in the
// 8-bit view, so dark scenes keep their shades.

namespace hb::client::shaders {

// Places a mesh vertex and hands on its unscaled face normal and its position in metres, so
// patterns keep their size when a mesh is stretched. For vertices with a side, uSqueeze shrinks y
// and the offset fills the gap: with uSqueeze 0.5 and side 1, y 0.5 stays at 0.5 while y 0 moves
// up to 0.25. Dividing n.y by the same factor keeps the normal perpendicular to the squeezed
// surface, so uSqueeze must not be zero.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aSide;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uExtent;
uniform float uSqueeze;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vPattern;
out vec3 vLocalNormal;
void main() {
  vec3 p = aPos;
  vec3 n = aNormal;
  if (aSide != 0.0) {
    // Capsule caps: squeezed to stay round, pushed apart to the ends.
    p.y = p.y * uSqueeze + aSide * (0.5 - 0.5 * uSqueeze);
    n.y /= uSqueeze;
  }
  vec4 w = uModel * vec4(p, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * n;
  vPattern = p * uExtent;
  vLocalNormal = aNormal;
  gl_Position = uViewProj * w;
}
)";

// Sums the lights in linear space, mixes in fog, then encodes, so fog must stay before
// GammaEncode. PATTERN and LIGHTS have to be defined ahead of this text, and no light count may
// exceed the 16 array slots. AddLight works on squared distance over squared range: at half range
// x is 0.25, the window squared is about 0.88, and dividing by 3 leaves about 0.29; from x = 1 on
// the light adds nothing. Back faces flip their normal, so open surfaces are lit from both sides.
// A uPatternScale of 2 turns 0.3 m tiles into 0.6 m ones.
inline constexpr const char* kMeshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vPattern;
in vec3 vLocalNormal;
// This draw's lights, packed by the renderer:
//   uLightPos   xyz position, w 1 / range^2 (0: directional, no position)
//   uLightColor rgb colour times intensity, w the spot cone's offset b
//   uLightDir   xyz direction, w the spot cone's scale a (0: not a spot light); the cone's edge
//               fades as smoothstep over clamp(cos(angle to the axis) * a + b, 0, 1)
uniform vec4 uLightPos[16];
uniform vec4 uLightColor[16];
uniform vec4 uLightDir[16];
uniform int uLightCount;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uPatternScale;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // rgb colour, a density (0: no fog)
out vec4 oColor;

// A hash of p from its per-axis parts a = fract(p * (123.34, 456.21)) and t = a * (a + 45.32).
float HashParts(vec2 a, vec2 t) {
  float d = t.x + t.y;
  return fract((a.x + d) * (a.y + d));
}
float Hash(vec2 p) {
  vec2 a = fract(p * vec2(123.34, 456.21));
  return HashParts(a, a * (a + 45.32));
}
// Value noise: the lattice corners' hashes share their per-axis parts.
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = p - i;
  vec2 u = f * f * (3.0 - 2.0 * f);
  vec2 a0 = fract(i * vec2(123.34, 456.21));
  vec2 a1 = fract((i + 1.0) * vec2(123.34, 456.21));
  vec2 t0 = a0 * (a0 + 45.32);
  vec2 t1 = a1 * (a1 + 45.32);
  float h00 = HashParts(a0, t0), h10 = HashParts(vec2(a1.x, a0.y), vec2(t1.x, t0.y));
  float h01 = HashParts(vec2(a0.x, a1.y), vec2(t0.x, t1.y)), h11 = HashParts(a1, t1);
  return mix(mix(h00, h10, u.x), mix(h01, h11, u.x), u.y);
}
// Pattern coordinates in metres on the face's own plane.
vec2 PlaneCoord() {
  vec3 n = abs(vLocalNormal);
  if (n.x > n.y && n.x > n.z) return vPattern.zy;
  if (n.y > n.z) return vPattern.xz;
  return vPattern.xy;
}
// pow(c, 1 / 2.2) within a tenth of an 8-bit step, from two square roots instead of a log and an
// exp: a fit in s = c^(1/2) and q = c^(1/4).
vec3 GammaEncode(vec3 c) {
  vec3 s = sqrt(clamp(c, 0.0, 1.0));
  vec3 q = sqrt(s);
  return s * (1.2410947 - 0.4153360 * q + 0.1412241 * s) + 0.0334446 * q;
}
float Seam(float f, float w) { return smoothstep(0.0, w, f) * smoothstep(1.0, 1.0 - w, f); }
// PATTERN is defined per compiled variant: the pattern is known per draw, and the software
// rasteriser would otherwise evaluate every pattern's branch for every pixel.
float PatternShade() {
#if PATTERN == 0
  return 1.0;
#else
  vec2 c = PlaneCoord() / max(uPatternScale, 0.001);
#if PATTERN == 1
  return mix(1.0, 0.7, step(0.5, fract(c.y * 2.0)));                   // stripes
#elif PATTERN == 2
  return mix(1.0, 0.55, mod(floor(c.x * 2.0) + floor(c.y * 2.0), 2.0));  // checker
#elif PATTERN == 3
  float row = floor(c.y / 0.2);                                         // planks
  float along = (c.x + Hash(vec2(row, 3.0)) * 1.2) / 1.2;
  float tint = 0.78 + 0.3 * Hash(vec2(row, floor(along)));
  float grain = 0.92 + 0.08 * Noise(vec2(c.x * 3.0, c.y * 45.0));
  return tint * grain * mix(0.45, 1.0, Seam(fract(c.y / 0.2), 0.05) * Seam(fract(along), 0.01));
#elif PATTERN == 4
  vec2 f = fract(c / 0.3);                                              // tiles
  float tint = 0.9 + 0.12 * Hash(floor(c / 0.3));
  return mix(0.5, tint, Seam(f.x, 0.04) * Seam(f.y, 0.04));
#elif PATTERN == 5
  return 0.7 + 0.45 * (Noise(c * 4.0) * 0.6 + Noise(c * 13.0) * 0.4);   // noise
#else
  float row = floor(c.y / 0.085);                                       // bricks
  float x = c.x / 0.25 + 0.5 * mod(row, 2.0);
  float tint = 0.8 + 0.25 * Hash(vec2(floor(x), row));
  return mix(0.55, tint, Seam(fract(c.y / 0.085), 0.1) * Seam(fract(x), 0.035));
#endif
#endif
}
// Adds one light's diffuse and specular share.
void AddLight(vec4 P, vec4 C, vec4 D, vec3 n, vec3 v, inout vec3 diffuse, inout vec3 specular) {
  vec3 l;
  float atten = 1.0;
  if (P.w == 0.0) {
    l = -D.xyz;
  } else {
    vec3 toLight = P.xyz - vWorld;
    float d2 = dot(toLight, toLight);
    float x = d2 * P.w;
    if (x >= 1.0) return;
    l = toLight * inversesqrt(max(d2, 1e-8));
    float window = 1.0 - x * x;
    atten = window * window / (1.0 + 8.0 * x);
    if (D.w > 0.0) {
      float t = clamp(dot(-l, D.xyz) * D.w + C.w, 0.0, 1.0);
      atten *= t * t * (3.0 - 2.0 * t);
    }
  }
  float nl = max(dot(n, l), 0.0) * atten;
  if (nl <= 0.0) return;
  diffuse += C.rgb * nl;
  vec3 h = normalize(l + v);
  float s2 = max(dot(n, h), 0.0);
  s2 *= s2;
  float s8 = s2 * s2 * s2 * s2;
  specular += C.rgb * (s8 * s8 * s8 * 0.12 * nl);  // the 24th power, without exp and log
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = uCameraPos - vWorld;
  float camera2 = dot(toCamera, toCamera);
  vec3 v = toCamera * inversesqrt(max(camera2, 1e-8));
  vec3 albedo = uColor.rgb * PatternShade();
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
  // LIGHTS is defined per compiled variant: with a fixed count the loop unrolls and each light's
  // uniforms are read directly, where a counted loop reads them per pixel. LIGHTS -1 is the
  // variant for longer lists, counted by uLightCount.
#if LIGHTS >= 0
  for (int i = 0; i < LIGHTS; ++i) AddLight(uLightPos[i], uLightColor[i], uLightDir[i], n, v, diffuse, specular);
#else
  for (int i = 0; i < uLightCount; ++i) AddLight(uLightPos[i], uLightColor[i], uLightDir[i], n, v, diffuse, specular);
#endif
  vec3 color = albedo * diffuse + specular + uEmission;
  if (uFog.a > 0.0) color = mix(uFog.rgb, color, exp(-uFog.a * uFog.a * camera2));
  oColor = vec4(GammaEncode(color), uColor.a);
}
)";

// The outline mask: flat colour, alpha carries the outline width.
inline constexpr const char* kFlatFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vPattern;
in vec3 vLocalNormal;
uniform vec4 uColor;
out vec4 oColor;
void main() { oColor = uColor; }
)";

// Shapes one shared cone mesh into a beam by scaling xy with the radius and z with the length. As
// uModel holds no scale, its upper 3x3 can turn the normal directly. The normal leans back by
// radius over length, so radius 1 and length 4 give a z of -0.25 before normalising; uLength must
// not be zero.
inline constexpr const char* kBeamVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;  // position and rotation only
uniform mat4 uViewProj;
uniform float uRadius;
uniform float uLength;
out vec3 vWorld;
out vec3 vNormal;
out float vAlong;
void main() {
  vec4 w = uModel * vec4(aPos.xy * uRadius, aPos.z * uLength, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(uModel) * normalize(vec3(aNormal.xy, -uRadius / uLength));
  vAlong = aPos.z;
  gl_Position = uViewProj * w;
}
)";

// Multiplies four fades into the colour, so any one reaching zero hides the beam there. Halfway
// along, the length fade is 0.5 to the power 1.6, about 0.33, and the clamp keeps that base from
// going negative. Fog dims the beam towards black instead of the fog colour, because black adds
// nothing in an additive draw. The near fade removes walls closer than 0.05 to the camera.
inline constexpr const char* kBeamFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in float vAlong;
uniform vec3 uColor;
uniform vec3 uCameraPos;
uniform vec4 uFog;
out vec4 oColor;
void main() {
  vec3 v = normalize(uCameraPos - vWorld);
  // Bright where the view crosses the cone's body, soft at its silhouette, fading with length.
  float facing = abs(dot(normalize(vNormal), v));
  float along = pow(1.0 - clamp(vAlong, 0.0, 1.0), 1.6) * smoothstep(0.0, 0.06, vAlong);
  float dist = length(uCameraPos - vWorld);
  float nearFade = smoothstep(0.05, 0.8, dist);
  float fog = uFog.a > 0.0 ? exp(-(uFog.a * dist) * (uFog.a * dist)) : 1.0;
  oColor = vec4(uColor * (facing * along * nearFade * fog), 1.0);
}
)";

// Builds one triangle from gl_VertexID alone, so a draw needs three vertices and no attributes.
// Ids 0, 1 and 2 give corners (-1,-1), (3,-1) and (-1,3), which cover the whole viewport; the
// parts outside are clipped, and vUv runs from 0 to 1 across what remains.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The finished view scaled onto the window, filtered.
inline constexpr const char* kCopyFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uView;
out vec4 oColor;
void main() { oColor = texture(uView, vUv); }
)";

// Draws outlines where the mask is empty but a masked pixel lies within its outline width. The
// taps (three rings of twelve around the pixel) come from the renderer: xy the offset in texture
// coordinates, z the ring's radius in pixels.
inline constexpr int kOutlineTaps = 36;
inline constexpr const char* kOutlineFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uMask;
uniform vec3 uTaps[36];
out vec4 oColor;
void main() {
  if (texture(uMask, vUv).a > 0.0) discard;
  vec4 best = vec4(0.0);
  for (int i = 0; i < 36; ++i) {
    vec4 s = texture(uMask, vUv + uTaps[i].xy);
    if (s.a * 32.0 >= uTaps[i].z - 0.5 && s.a > best.a) best = s;
  }
  if (best.a <= 0.0) discard;
  oColor = vec4(best.rgb, 1.0);
}
)";

}  // namespace hb::client::shaders
