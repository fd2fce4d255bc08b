/*
 * Shows a share request, text and picture, in an overlay with buttons to copy the text, open the
 * picture's folder and close. Open is the way in: it offers the request to the system first and
 * otherwise builds the overlay or reuses the live one. Show stores the request, and the buttons
 * work on that stored copy. Closing only hides the objects, so the next Open can fill them again.
 */
#include "game/services/share_sheet.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_kit.h"

namespace qv {

namespace {

using namespace ui;

constexpr Color sheetCover{0, 0, 0, 0.75f};
constexpr Vec2 pictureSize{768, 432};  // the screen's shape, 16:9

// Lets each button name a method to run; a press does nothing once the component is gone.
void Call(const Handle<ShareSheet>& sheet, void (ShareSheet::*operation)()) {
  if (ShareSheet* target = sheet.Get()) (target->*operation)();
}

// Builds the overlay hidden and with empty contents; Show fills it and switches it on. The
// component sits on the canvas, so hiding the sheet below it leaves the component's own object
// active.
ShareSheet& BuildSheet(Engine& engine) {
  GameObject& canvas = MakeCanvas(engine, "shareSheetCanvas", ShareSheet::canvasOrder);
  auto* component = canvas.AddComponent<ShareSheet>();
  const Handle<ShareSheet> handle(component);
  GameObject& sheet = MakeFullScreen(engine, "shareSheet", canvas.transform());
  MakeCover(engine, "cover", sheet.transform(), sheetCover);
  GameObject& panel = MakePanel(engine, "sharePanel", sheet.transform(), {0, 0}, {1320, 900});
  Transform& at = panel.transform();
  component->titleText = MakeLabel(engine, "title", at, {0, 380}, {1200, 90}, "SHARE", 60).GetComponent<Text>();
  // The frame measures 784 by 448 around the same centre as the 768 by 432 picture, which leaves a
  // rim of 8 on each side.
  GameObject& frame = MakeImage(engine, "pictureFrame", at, {0, 90}, pictureSize + Vec2{16, 16}, "Panel", panelRim);
  frame.GetComponent<Image>()->raycastTarget = false;
  GameObject& picture = MakeImage(engine, "picture", at, {0, 90}, pictureSize, "");
  picture.GetComponent<Image>()->raycastTarget = false;
  component->picture = picture.GetComponent<Image>();
  GameObject& body = MakeLabel(engine, "body", at, {0, -230}, {1200, 170}, "", 34);
  component->bodyText = body.GetComponent<Text>();
  MakeButton(engine, "CopyText", at, {-330, -375}, {420, buttonHeight}, {secondaryBlue, "COPY TEXT", "", 44},
             [handle] { Call(handle, &ShareSheet::CopyText); });
  MakeButton(engine, "OpenFolder", at, {130, -375}, {420, buttonHeight}, {secondaryBlue, "OPEN FOLDER", "", 44},
             [handle] { Call(handle, &ShareSheet::OpenFolder); });
  MakeButton(engine, "Close", at, {500, -375}, {200, buttonHeight}, {primaryOrange, "", "Close"},
             [handle] { Call(handle, &ShareSheet::Close); });
  component->sheet = &sheet;
  sheet.SetActive(false);
  return *component;
}

}  // namespace

Handle<ShareSheet> ShareSheet::instance;

ShareSheet* ShareSheet::Open(const Request& request) {
  // Where the system has a share sheet of its own (the browser's), it shows
  // the request; this one stands in for it everywhere else.
  if (auto* platform = Engine::Current().GetSystem<PlatformSystem>()) {
    // Null tells the caller that the system took the request and that there is no overlay to work
    // with.
    if (platform->ShareWithSystem(request.body, request.file, request.mimeType, request.chooserTitle)) return nullptr;
  }
  // A live overlay is reused, so a second share replaces the request on show instead of stacking
  // another canvas.
  ShareSheet* sheet = Instance();
  if (!sheet) sheet = &BuildSheet(Engine::Current());
  sheet->Show(request);
  return sheet;
}

void ShareSheet::DeclareFields(FieldList& fields) {
  fields.Add("body", request.body);
  fields.Add("file", request.file);
  fields.Add("mimeType", request.mimeType);
  fields.Add("chooser", request.chooser);
  fields.Add("chooserTitle", request.chooserTitle);
  fields.Add("shares", shares);
  fields.Add("copiedText", copiedText);
  fields.Add("openedFolder", openedFolder);
}

// The newest component takes the handle without a check. Open builds one only when Instance()
// gives null, so it does not replace a live one itself.
void ShareSheet::OnCreate() { instance = this; }

void ShareSheet::Show(const Request& shown) {
  request = shown;
  // Raised before the picture's name is made, so the first share ends in "#1" and the second in
  // "#2", even for the same file.
  ++shares;
  // The default is written again for an empty title; otherwise the title of an earlier share would
  // stay.
  if (Text* text = titleText.Get()) text->text = shown.chooserTitle.empty() ? "SHARE" : shown.chooserTitle;
  if (Text* text = bodyText.Get()) text->text = shown.body;
  // A new name per share: the renderer keeps pictures by name, and the file
  // is rewritten by every share.
  if (Image* image = picture.Get()) image->sprite = "file:" + shown.file + "#" + std::to_string(shares);
  if (GameObject* object = sheet.Get()) object->SetActive(true);
}

void ShareSheet::CopyText() {
  copiedText = request.body;
  // The clipboard is used only when SDL has a current window; without one the text is still kept
  // in copiedText. SDL returns 0 on success, so any other value is logged as a warning.
  if (SDL_GL_GetCurrentWindow() && SDL_SetClipboardText(copiedText.c_str()) != 0) {
    Log::Warning(std::string("share: cannot copy to the clipboard: ") + SDL_GetError());
  }
}

void ShareSheet::OpenFolder() {
  // A request without a file has no folder to open, and openedFolder keeps its former value.
  if (request.file.empty()) return;
  // For "/data/screenshot.png" this is "/data". It is recorded before the platform is asked, and
  // also when there is no platform system.
  openedFolder = std::filesystem::path(request.file).parent_path().string();
  if (auto* platform = Engine::Current().GetSystem<PlatformSystem>()) platform->OpenFolder(openedFolder);
}

void ShareSheet::Close() {
  // The request and the share count stay as they are; the count has to go on rising to keep
  // picture names new.
  if (GameObject* object = sheet.Get()) object->SetActive(false);
}

}  // namespace qv
