// The system's decoders as the Viewer keeps them: found at start and at Refresh, and
// shown by Codec List.
#include <windows.h>

#include <memory>

#include "app/command_runner.h"
#include "app/viewer.h"
#include "ui/codec_list_dialog.h"
#include "view/wic_codecs.h"

void Viewer::findSystemCodecs() {
  systemCodecs = listSystemDecoders();
  systemExtensions = std::make_shared<const vistelo::SystemExtensions>(systemCodecs);
}

void CommandRunner::showCodecList() {
  std::wstring added;
  const auto& extensions = viewer_.systemExtensions;
  if (extensions != nullptr) added = vistelo::joinedExtensions(vistelo::addedExtensions(*extensions));
  showCodecListDialog(viewer_.mainWindow, viewer_, vistelo::decoderLines(viewer_.systemCodecs), added);
}
