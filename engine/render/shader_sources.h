#pragma once
// GLSL sources of every program the renderer uses, written in the subset that
// GLSL 3.30 core and GLSL ES 3.00 share (explicit attribute and output
// locations, in/out, texture()); ShaderPrelude supplies the version line.

#include <string>
#include <string_view>
#include <vector>

namespace qv::shaders {

struct Source {
  std::string_view name;
  std::string_view vertex;
  std::string_view fragment;
};

// Lit and unlit meshes: material colour, texture, vertex colour, sun, sky
// ambient, specular, emission and fog. Built once for each set of the
// features below that a material uses (MeshDefines gives its lines).
extern const Source mesh;
enum MeshFeature : unsigned {
  meshTexture = 1,
  meshVertexColor = 2,
  meshLit = 4,
  meshSpecular = 8,  // only with meshLit
  meshFeatureSets = 16,
};
std::string MeshDefines(unsigned features);
// Sky gradient drawn behind everything on a full-screen triangle; built a
// second time with skySunDefine for the sun's disc and halo.
extern const Source sky;
extern const char* const skySunDefine;
// Coloured, textured or distance-field quads: sprites, particles, glow,
// blob shadows, 3D text and the interface. Built once for each kind of quad
// and for the scene (fog, grading, added light) or the interface
// (QuadDefines gives its lines).
extern const Source quad;
enum QuadFeature : unsigned {
  quadTexture = 0,  // the modes, as QuadMode numbers them
  quadField = 1,
  quadFlat = 2,
  quadModes = 3,
  quadScene = 4,
  quadFeatureSets = 8,
};
std::string QuadDefines(unsigned features);
// Post effects on a full-screen triangle.
extern const Source brightPass;
extern const Source blur;
extern const Source composite;

std::vector<const Source*> All();

}  // namespace qv::shaders
