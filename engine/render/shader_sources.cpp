/*
 * Holds the GLSL text of the renderer's programs and the defines that select their variants. Each
 * Source pairs a vertex with a fragment stage; the three full-screen effects share one vertex
 * stage. The texts carry no #version line, so a prelude must be put in front, followed by any
 * defines, before they compile. The feature functions turn bits into #define lines that the mesh
 * and quad fragments test with #ifdef; the sky has a single define of its own.
 */
#include "engine/render/shader_sources.h"

namespace qv::shaders {
namespace {

// The surface mapping picks its plane from the unrotated normal, so the tiles stay fixed to the
// object when it turns; ties go to y first, then x. For a box scaled (4, 1, 100), the top corner
// (0.5, 0.5, 0.5) becomes p = (2, 0.5, 50) and gets uv (2, 50) before uTiling. Normals have a
// matrix of their own because uneven scaling would tilt them off the surface. The attribute
// locations must agree with the vertex layout of the meshes.
constexpr std::string_view meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uTiling;
uniform vec3 uObjectScale;
uniform float uSurfaceUv;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vec2 uv = aUv;
  if (uSurfaceUv > 0.5) {
    // Course surfaces tile by metres of the object, whatever its size, so
    // that a long road shows the same tiles as a short one.
    vec3 p = aPosition * uObjectScale;
    vec3 n = abs(aNormal);
    if (n.y >= n.x && n.y >= n.z) uv = vec2(p.x, p.z);
    else if (n.x >= n.z) uv = vec2(p.z, -p.y);
    else uv = vec2(p.x, -p.y);
  }
  vUv = uv * uTiling;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Made once per kind of material (see MeshFeatures): a software rasteriser
// runs both sides of every branch for every pixel, so what a material does
// not use is left out of its program rather than switched off by a uniform.
constexpr std::string_view meshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uAdditive;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform float uShininess;
uniform float uEmission;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogAmount;
uniform vec3 uGradeScale;
uniform vec3 uGradeOffset;
// Brightness, contrast and channel factors as one scale and offset when the
// grading is drawn with the scene (1 and 0 leave the colour as it is).
vec3 Grade(vec3 c) { return clamp(clamp(c, 0.0, 1.0) * uGradeScale + uGradeOffset, 0.0, 1.0); }
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = uColor;
#ifdef MESH_VERTEX_COLOR
  base *= vColor;
#endif
#ifdef MESH_TEXTURE
  base *= texture(uTexture, vUv);
#endif
  vec3 rgb = base.rgb;
#ifdef MESH_LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  // Wrapped diffuse keeps the shaded sides soft rather than black.
  float diffuse = max((dot(n, uSunDirection) + 0.25) / 1.25, 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  rgb = base.rgb * (ambient + uSunColor * diffuse);
#ifdef MESH_SPECULAR
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(uSunDirection + toEye);
  rgb += uSunColor * (uSpecular * pow(max(dot(n, halfway), 0.0), uShininess));
#endif
#endif
  rgb += base.rgb * uEmission;
  float distance = length(vWorld - uCameraPosition);
  float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) * uFogAmount;
  // Added light is chosen by a uniform: it costs a few products, and a
  // program of its own for the few glowing things would cost more memory.
  if (uAdditive > 0.5) {
    fragColor = vec4(rgb * base.a * (1.0 - fog) * uGradeScale, 1.0);
  } else {
    fragColor = vec4(Grade(mix(rgb, uFogColor, fog)), base.a);
  }
}
)";

// Vertex ids 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and
// (-1,3). The part on screen therefore has vUv from 0 to 1. It must be drawn as three vertices
// starting from id 0.
constexpr std::string_view fullScreenVertex = R"(
out vec2 vUv;
void main() {
  // One triangle that covers the screen: no vertex buffer needed.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.9999, 1.0);
}
)";

// The ray is the far point minus the near point of the same screen position, so the camera
// position is not needed. Each point is divided by its own w first, as the subtraction is only
// meaningful after that. The ray is not of unit length; the fragment stage normalises it. A depth
// of exactly 1 fails a strict less-than test against a buffer cleared to 1, so the depth test has
// to accept equal values.
constexpr std::string_view skyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  // The view ray per corner; interpolating it is exact for a flat screen.
  vec4 farPoint = uInverseViewProj * vec4(ndc, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProj * vec4(ndc, -1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  // At the far plane, so that it is only shaded where nothing else was drawn.
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The gradient's colours arrive graded (see ScenePass::DrawSky), so that a
// pixel pays only for its height in the sky; the sun's disc and halo are in
// a program of their own, drawn only while the halo can reach the screen.
constexpr std::string_view skyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uToZenith;
uniform vec3 uToBelow;
#ifdef SKY_SUN
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uLowest;
uniform vec3 uHighest;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  float inverseLength = inversesqrt(dot(vRay, vRay));
  float up = vRay.y * inverseLength;
  // Both sides of a per-pixel choice are computed anyway: choose the inputs.
  // The height is up^0.4 above the horizon and (2 down)^0.7 below, each as a
  // polynomial in the fourth root (within 0.0012 of the power, rising
  // everywhere), which costs two square roots instead of a log and an exp.
  bool above = up >= 0.0;
  float q = sqrt(sqrt(clamp(above ? up : up * -2.0, 0.0, 1.0)));
  vec4 k = above ? vec4(0.1167064, 1.4640887, -0.9172613, 0.3376217)
                 : vec4(-0.0066711, 0.1174533, 0.9905692, -0.1014961);
  float height = q * (k.x + q * (k.y + q * (k.z + q * k.w)));
  vec3 rgb = uHorizon + (above ? uToZenith : uToBelow) * height;
#ifdef SKY_SUN
  // The disc (power 400) and halo (power 12) by repeated squaring.
  float sun = max(dot(vRay, uSunDirection) * inverseLength, 0.0);
  float s2 = sun * sun;
  float s4 = s2 * s2;
  float s8 = s4 * s4;
  float s16 = s8 * s8;
  float s32 = s16 * s16;
  float s64 = s32 * s32;
  float s128 = s64 * s64;
  float s400 = s128 * s128 * s128 * s16;
  // The grading's range: what 0 and 1 become.
  rgb = clamp(rgb + uSunColor * (s400 * 0.6 + s8 * s4 * 0.12), uLowest, uHighest);
#endif
  // The colour buffer holds 0..1 and clamps what is written to it.
  fragColor = vec4(rgb, 1.0);
}
)";

// Positions arrive already placed, so there is no model matrix and quads of differently placed
// things can share one batch. vWorld is passed on for the fog distance, and vParams.y widens the
// glyph edge.
constexpr std::string_view quadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Made once per kind of quad (see QuadFeatures): a software rasteriser runs
// both sides of every branch for every pixel, even on a uniform, so a sprite
// does not pay for the glyphs' edge, nor the interface for fog and grading.
constexpr std::string_view quadFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
uniform sampler2D uTexture;
uniform float uEdge;
#ifdef QUAD_SCENE
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogAmount;
uniform float uAdditive;
uniform vec3 uGradeScale;
uniform vec3 uGradeOffset;
// Brightness, contrast and channel factors as one scale and offset when the
// grading is drawn with the scene (1 and 0 leave the colour as it is).
vec3 Grade(vec3 c) { return clamp(clamp(c, 0.0, 1.0) * uGradeScale + uGradeOffset, 0.0, 1.0); }
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = vColor;
#if defined(QUAD_TEXTURE)
  c *= texture(uTexture, vUv);
#elif defined(QUAD_FIELD)
  // Distance-field glyphs: the edge at uEdge, smoothed over about a pixel,
  // or wider for soft shadows (vParams.y).
  float d = texture(uTexture, vUv).r;
  float w = max(fwidth(d) * 0.7, 0.0001) + vParams.y;
  c.a *= smoothstep(uEdge - w, uEdge + w * (1.0 - min(vParams.y * 4.0, 0.9)), d);
#endif
#ifdef QUAD_SCENE
  float distance = length(vWorld - uCameraPosition);
  float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) * uFogAmount;
  if (uAdditive > 0.5) {
    fragColor = vec4(c.rgb * c.a * (1.0 - fog) * uGradeScale, 1.0);
  } else {
    fragColor = vec4(Grade(mix(c.rgb, uFogColor, fog)), c.a);
  }
#else
  // The interface: drawn over the graded picture as it is; the colour
  // buffer clamps what is written to it.
  fragColor = c;
#endif
}
)";

// Brightness is the largest channel, so a pure blue glow counts as much as a white one. The cut is
// gradual, which avoids a hard rim round the glow: with a threshold of 0.7 the ramp runs to 0.95,
// and a brightness of 0.825 keeps half the colour.
constexpr std::string_view brightPassFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTexel;
uniform float uThreshold;
layout(location = 0) out vec4 fragColor;
void main() {
  // Four taps average the quarter-size downsample so that small glows survive.
  vec3 c = texture(uTexture, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
  c += texture(uTexture, vUv + uTexel * vec2(1.0, -1.0)).rgb;
  c += texture(uTexture, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
  c += texture(uTexture, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float brightness = max(c.r, max(c.g, c.b));
  float keep = smoothstep(uThreshold, min(uThreshold + 0.25, 1.0), brightness);
  fragColor = vec4(c * keep, 1.0);
}
)";

// Blurs along uStep only, so a round blur takes two draws with steps at right angles. The offsets
// fall between texels, letting linear filtering fetch two texels per tap; five taps cover nine
// texels. The weights add up to about 1, which keeps the overall brightness.
constexpr std::string_view blurFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uStep;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = texture(uTexture, vUv).rgb * 0.227027;
  c += texture(uTexture, vUv + uStep * 1.384615).rgb * 0.316216;
  c += texture(uTexture, vUv - uStep * 1.384615).rgb * 0.316216;
  c += texture(uTexture, vUv + uStep * 3.230769).rgb * 0.070270;
  c += texture(uTexture, vUv - uStep * 3.230769).rgb * 0.070270;
  fragColor = vec4(c, 1.0);
}
)";

// The order is smoothing, glow, grading, so edges are found in the plain scene and the glow is
// graded with it. Smoothing starts at a contrast of an eighth of the brightest luma, but at least
// 0.0312: a luma of 0.8 needs 0.1. The wider blend is dropped for the narrow one when its luma
// leaves the range of the neighbours, a sign that it reached past the edge. Glow adds less on
// bright pixels: 0.4 over white adds 0.2. Contrast turns about 0.5, so 0.6 at contrast 1.5 becomes
// 0.65.
constexpr std::string_view compositeFragment = R"(
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uBloomTexel;
uniform float uBloomAmount;
uniform float uSmooth;
uniform float uGrading;
uniform float uBrightness;
uniform float uContrast;
uniform vec3 uChannels;
uniform float uGamma;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 SceneAt(ivec2 p, ivec2 last) { return texelFetch(uScene, clamp(p, ivec2(0), last), 0).rgb; }
// Anti-aliasing in one pass over the picture: where the four diagonal
// neighbours show an edge, the pixel is blended along it (the direction
// across which brightness changes least), as far as the edge's contrast
// asks; flat parts are left exactly as drawn.
vec3 SmoothEdges(ivec2 p, vec3 centre) {
  ivec2 last = textureSize(uScene, 0) - 1;
  float nw = Luma(SceneAt(p + ivec2(-1, 1), last));
  float ne = Luma(SceneAt(p + ivec2(1, 1), last));
  float sw = Luma(SceneAt(p + ivec2(-1, -1), last));
  float se = Luma(SceneAt(p + ivec2(1, -1), last));
  float m = Luma(centre);
  float lowest = min(m, min(min(nw, ne), min(sw, se)));
  float highest = max(m, max(max(nw, ne), max(sw, se)));
  if (highest - lowest < max(0.0312, highest * 0.125)) return centre;
  vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
  vec2 texel = 1.0 / vec2(last + 1);
  vec2 stride = clamp(along * scale, vec2(-8.0), vec2(8.0)) * texel;
  vec2 uv = (vec2(p) + 0.5) * texel;
  vec3 near = 0.5 * (texture(uScene, uv - stride / 6.0).rgb + texture(uScene, uv + stride / 6.0).rgb);
  vec3 far = near * 0.5 + 0.25 * (texture(uScene, uv - stride * 0.5).rgb + texture(uScene, uv + stride * 0.5).rgb);
  float farLuma = Luma(far);
  return (farLuma < lowest || farLuma > highest) ? near : far;
}
void main() {
  // The scene is as large as the picture drawn: one texel a pixel, so it is
  // fetched without filtering, which the software rasteriser pays dearly for.
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 c = texelFetch(uScene, p, 0).rgb;
  if (uSmooth > 0.5) c = SmoothEdges(p, c);
  if (uBloomAmount > 0.0) {
    vec3 glow = texture(uBloom, gl_FragCoord.xy * uBloomTexel).rgb * uBloomAmount;
    c = c + glow * (1.0 - c * 0.5);
  }
  if (uGrading > 0.5) {
    c = ((c * uBrightness - 0.5) * uContrast + 0.5) * uChannels;
    c = clamp(c, 0.0, 1.0);
    if (uGamma != 1.0) c = pow(c, vec3(1.0 / max(uGamma, 0.01)));
  }
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace

// In the lit variant a surface edge-on to the sun still gets 0.25 / 1.25 = 0.2 of its light, and
// light ends at a dot product of -0.25. With a fog range of 50 to 150, a distance of 100 is half
// fogged. Added light fades out with fog instead of turning to the fog colour, which would
// brighten what lies behind.
const Source mesh{"mesh", meshVertex, meshFragment};
// At the horizon the height is 0, so both halves meet in uHorizon without a seam. uToZenith and
// uToBelow are added to it, so they are differences rather than colours. Below the horizon the
// full change is already reached at up = -0.5, because the depth is doubled and clamped. The
// disc's power is 3 * 128 + 16 = 400, the halo's 8 + 4 = 12.
const Source sky{"sky", skyVertex, skyFragment};
// Without a texture or field define the quad is plain vertex colour. For glyphs, a field value
// equal to uEdge gives half alpha when vParams.y is 0; at 0.1 the ramp reaches w below the edge
// but only 0.6 w above it.
const Source quad{"quad", quadVertex, quadFragment};
const Source brightPass{"bright pass", fullScreenVertex, brightPassFragment};
const Source blur{"blur", fullScreenVertex, blurFragment};
const Source composite{"composite", fullScreenVertex, compositeFragment};

// The pointers refer to the constants above and stay valid while the program runs.
std::vector<const Source*> All() { return {&mesh, &sky, &quad, &brightPass, &blur, &composite}; }

// The line break matters: defines are joined directly to the text that follows them.
const char* const skySunDefine = "#define SKY_SUN\n";

// The mode bits are masked and compared as one value, so at most one of the texture and field
// defines appears, while quadScene is independent. quadField with quadScene gives two lines; a
// mode that matches neither gives no mode line.
std::string QuadDefines(unsigned features) {
  std::string defines;
  if ((features & quadModes) == quadTexture) defines += "#define QUAD_TEXTURE\n";
  if ((features & quadModes) == quadField) defines += "#define QUAD_FIELD\n";
  if (features & quadScene) defines += "#define QUAD_SCENE\n";
  return defines;
}

// The lines follow the order of the table, so equal bits give equal text: meshTexture with meshLit
// gives MESH_TEXTURE, then MESH_LIT. No bits give an empty string, the plain unlit program.
std::string MeshDefines(unsigned features) {
  struct Name {
    unsigned feature;
    const char* define;
  };
  // These names must match the #ifdef lines of the mesh fragment. MESH_SPECULAR is tested inside
  // MESH_LIT, so on its own it changes nothing.
  static constexpr Name names[] = {{meshTexture, "MESH_TEXTURE"},
                                   {meshVertexColor, "MESH_VERTEX_COLOR"},
                                   {meshLit, "MESH_LIT"},
                                   {meshSpecular, "MESH_SPECULAR"}};
  std::string defines;
  for (const Name& n : names) {
    if (features & n.feature) defines += std::string("#define ") + n.define + "\n";
  }
  return defines;
}

}  // namespace qv::shaders
