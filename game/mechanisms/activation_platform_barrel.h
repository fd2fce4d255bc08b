#pragma once
// A marker component of the course with no behaviour of its own; level
// files may carry it, and nothing refers to it.

#include "engine/scene/component.h"

namespace qv {

class ActivationPlatformBarrel : public Behaviour {
  QV_COMPONENT("ActivationPlatformBarrel")
};

}  // namespace qv
