#pragma once
// Anti-aliasing of a camera: while enabled, the finished 3D picture's edges
// are blended along their direction in the image-effect pass. Switched by
// the graphics level. A pass over the picture costs a software rasteriser a
// fraction of what multisampling does (it drew each pixel's samples, and
// held buffers of each), for much the same smoothness.

#include "engine/scene/component.h"

namespace qv {

class Antialiasing : public Behaviour {
  QV_COMPONENT("Antialiasing")
 public:
  void DeclareFields(FieldList& fields) override;

  // What scene files set when anti-aliasing was multisampling; the pass
  // does not use it, and it stays so that those files still load and print
  // the same.
  int samples = 2;
};

}  // namespace qv
