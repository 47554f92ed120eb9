#include "tintara/app/working_folder_layout.h"

platform::WorkingFolderLayout TintaraWorkingFolderLayout() {
  platform::WorkingFolderLayout layout;
  layout.folders = {"SetDefs", "Source", "Library"};
  layout.configText =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- tintara's settings. Every element is optional: take the comment marks away from one to\n"
      "     use it. Texture set definitions go into SetDefs\\*.xml; source textures into\n"
      "     Source\\SET\\CHANNEL\\ and library images into Library\\SET\\CHANNEL\\. -->\n"
      "<TintaraConfig>\n"
      "  <!-- The game's Data folder, when it is not found through the Wine or Proton prefix that\n"
      "       runs the game (either path form works):\n"
      "  <GameDataPath>/home/me/Games/Skyrim/Data/</GameDataPath> -->\n"
      "  <!-- Where finished textures are written (default: the game's Data folder):\n"
      "  <TexOutputPath>/home/me/Mods/MyTextures/</TexOutputPath> -->\n"
      "  <!-- 1: \"Use Currently installed textures\" is ticked whenever a set is chosen:\n"
      "  <DefUseInstalledSource>1</DefUseInstalledSource> -->\n"
      "  <!-- black: previews of transparent images are matted against black, not white:\n"
      "  <AlphaMatteColor>black</AlphaMatteColor> -->\n"
      "  <!-- 1: Photoshop images keep the white matte of their semi-transparent pixels:\n"
      "  <NoStripPremultAlpha>1</NoStripPremultAlpha> -->\n"
      "  <!-- false: DDS textures are written as their full-size level alone, without mipmaps:\n"
      "  <MipMaps>false</MipMaps> -->\n"
      "  <!-- true: no window; fix the neck seam of the installed head textures and exit:\n"
      "  <AutoHeadFix>true</AutoHeadFix> -->\n"
      "</TintaraConfig>\n";
  return layout;
}
