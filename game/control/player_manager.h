#pragma once
// On the ball: dresses it as the ball the player selected, and plays the
// bounce cue, picked by the force of the hit, when it strikes something not
// on the "Ignore Bounce" layer.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace qv {

class MeshRenderer;

class PlayerManager : public Behaviour {
  QV_COMPONENT("PlayerManager")
 public:
  // What a level's ball is made of, per ball of the collection.
  struct BallOptions {
    std::string model;  // mesh generator; the renderer keeps its own size
    std::string skin;   // material of slot 0
  };

  // Starts with one entry per ball of the shared ball list, in its order.
  PlayerManager();

  void DeclareFields(FieldList& fields) override;
  void Start() override;
  void OnContactEnter(const Contact& contact) override;

  // Gives `renderer` the model and skin of ball `index`; slot 1 gets
  // `ballRubber` for ball 0 and nothing for every other ball. An index
  // without an entry leaves the renderer as it is.
  void Dress(MeshRenderer& renderer, int index) const;

  int selectedBall = 0;
  Handle<MeshRenderer> ballMesh;
  Handle<MeshRenderer> ballRenderer;
  std::vector<BallOptions> ball;
  std::string ballRubber;
};

}  // namespace qv
