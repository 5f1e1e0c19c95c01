/*
 * Puts the yes/no dialog together under the scene's canvas, making a canvas if there is none, and
 * links its parts to a UniversalYesNoPanel. The holder is inactive meanwhile, so the component
 * wakes only when its links are set. The buttons call YesClick and NoClick by name.
 */
#include "content/yes_no_dialog.h"

#include "content/ui_kit.h"
#include "ui/menus/universal_yes_no_panel.h"

namespace content {

using namespace game;

void BuildYesNoDialog(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    GameObject* holder = ui_kit::Panel("YesNoPanel", canvas->transform());
    holder->SetActive(false);
    auto* dialog = holder->AddComponent<UniversalYesNoPanel>();

    GameObject* content = ui_kit::Element("Content", holder->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(900, 500));
    content->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/UISprite");
    // Centred 60 below the top edge and 100 high, the header covers the strip from 10 to 110 below
    // it.
    GameObject* header = ui_kit::Element("Header", content->transform(), Vector2(0.5f, 1), Vector2(0, -60), Vector2(860, 100));
    dialog->HeaderText = ui_kit::Label("Text", header->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(860, 100), 44);
    dialog->MessageText =
        ui_kit::Label("Message", content->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 20), Vector2(860, 200), 36);
    dialog->YesButton = ui_kit::MakeButton("Yes", content->transform(), "YES", Vector2(0.5f, 0), Vector2(-200, 80), dialog, "YesClick");
    ui_kit::MakeButton("No", content->transform(), "NO", Vector2(0.5f, 0), Vector2(200, 80), dialog, "NoClick");
    dialog->Content = content->GetComponent<RectTransform>();
    dialog->HeaderContent = header->GetComponent<RectTransform>();
    // Hidden before the holder is switched on, so the component runs while nothing shows.
    content->SetActive(false);
    holder->SetActive(true);
}

} // namespace content
