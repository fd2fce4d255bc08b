#pragma once
// The share sheet where the system has none of its own (the desktop, and
// headless runs): an overlay over the level with the shared picture and
// text, a button that copies the text to the clipboard, one that opens the
// picture's folder, and one that closes it. Built into the current scene on
// first use and owned by it; Open() is the one call the game makes, with the
// arguments a phone's share plugin takes, and hands the request to the
// system's sheet (the browser's) where there is one.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object_registry.h"

namespace qv {

class Image;
class Text;

class ShareSheet : public Behaviour {
  QV_COMPONENT("ShareSheet")
 public:
  struct Request {
    std::string body;
    std::string file;
    std::string link;
    std::string subject;
    std::string mimeType;
    bool chooser = true;
    std::string chooserTitle;
  };

  static constexpr int canvasOrder = 800;  // over the level's panels, under dialogs and fades

  // Shows `request` in the system's sheet, or else in this one, built in the
  // current scene if it has none; the sheet shown here, or null.
  static ShareSheet* Open(const Request& request);
  // The sheet of the current scene, or null.
  static ShareSheet* Instance() { return instance.Get(); }

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;

  // Copies the body text to the system clipboard (when there is a window).
  void CopyText();
  // Opens the folder holding the picture in the desktop's file manager
  // (recorded only where no browser may be started, as in headless runs).
  void OpenFolder();
  void Close();

  // The last request and what was done with it.
  Request request;
  int shares = 0;
  std::string copiedText;
  std::string openedFolder;

  Handle<GameObject> sheet;
  Handle<Image> picture;
  Handle<Text> bodyText;
  Handle<Text> titleText;

 private:
  static Handle<ShareSheet> instance;
  void Show(const Request& shown);
};

}  // namespace qv
