/*
 * Fits root canvases to the screen and tells when that must be done again. A canvas joins a
 * program-wide list in OnCreate and leaves it in its destructor. OnEnable lays a root out at once
 * through ApplyScreen, which takes its scale from a CanvasScaler on the same object.
 */
#include "engine/ui/canvas.h"

#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"

namespace qv {
namespace {

std::vector<Canvas*>& CreatedCanvases() {
  // Never destroyed: a canvas may outlive the program's statics.
  static auto* canvases = new std::vector<Canvas*>;
  return *canvases;
}

}  // namespace

Canvas::~Canvas() {
  if (auto& canvases = CreatedCanvases(); !canvases.empty()) std::erase(canvases, this);
}

void Canvas::OnCreate() { CreatedCanvases().push_back(this); }

const std::vector<Canvas*>& Canvas::Created() { return CreatedCanvases(); }

void Canvas::DeclareFields(FieldList& fields) {
  fields.Add("sortingOrder", sortingOrder);
  fields.Add("overrideSorting", overrideSorting);
}

void Canvas::OnEnable() {
  if (isRootCanvas()) ApplyScreen(Screen::size());
}

RectTransform& Canvas::rectTransform() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  QV_ASSERT(rect, "a canvas lives on an object with a RectTransform");
  return *rect;
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  // The search starts at the parent, so a canvas does not find itself.
  return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  // Walks to the very top without stopping at the first match, so the last canvas found is the
  // outermost.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
  }
  return *root;
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas().scaleFactor();
  // ApplyScreen gives x and y the same scale, so x stands for both.
  return rectTransform().localScale().x;
}

void Canvas::ApplyScreen(Vec2 screen) {
  if (!isRootCanvas()) return;
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  const float scale = scaler ? scaler->ScaleFactor(screen) : 1.0f;
  RectTransform& rect = rectTransform();
  const Vec3 wantedScale{scale, scale, 1};
  if (rect.localScale() != wantedScale) rect.SetLocalScale(wantedScale);
  // Each setter lays the whole tree out again, so only what changed is set.
  const Vec2 zero{0, 0}, centre{0.5f, 0.5f};
  if (rect.anchorMin() != zero || rect.anchorMax() != zero) rect.SetAnchors(zero, zero);
  if (rect.pivot() != centre) rect.SetPivot(centre);
  if (rect.anchoredPosition() != screen / 2.0f) rect.SetAnchoredPosition(screen / 2.0f);
  // At 2560x1440 and scale 4/3 the rectangle is 1920x1080 units, which the scale brings back to
  // the full screen.
  if (rect.sizeDelta() != screen / scale) rect.SetSizeDelta(screen / scale);
  rect.RefreshLayout();
}

bool LayoutWatch::Stale(Vec2 screen) const {
  // The ran_ flag makes the first call stale whatever the counters hold.
  return !ran_ || screen != screen_ || layoutChanges_ != RectTransform::LayoutChanges() ||
         activationChanges_ != GameObject::ActivationChanges();
}

// Call it after the layout: the counters are read here, so changes made by the layout itself do
// not count as new.
void LayoutWatch::Ran(Vec2 screen) {
  ran_ = true;
  screen_ = screen;
  layoutChanges_ = RectTransform::LayoutChanges();
  activationChanges_ = GameObject::ActivationChanges();
}

}  // namespace qv
