/*
 * Hands the shared variant builder the quad source, its feature sets, defines and a validity test.
 */
#include "engine/render/quad_programs.h"

namespace qv {
namespace {

// Mode bits above quadFlat name no kind of quad; other feature bits are ignored.
bool Exists(unsigned features) { return (features & shaders::quadModes) <= shaders::quadFlat; }

}  // namespace

QuadPrograms::QuadPrograms(GraphicsApi api)
    : ShaderVariants(api, {&shaders::quad, shaders::quadFeatureSets, shaders::QuadDefines, Exists, "kind"}) {}

}  // namespace qv
