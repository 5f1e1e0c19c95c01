#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label. `text` is a plain field (reading and writing it has no side effects). Text
// is measured with the font's simple metrics (see Font) for layout and best fit; rich-text
// tags (<b>, <i>, <color=...>, <size=...>) take no room when supportRichText is on.
class Text : public Graphic, public ILayoutElement {
    COMPONENT(Text)
public:
    Text();
    Text(const Text& other) = default;

    // editor values
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The text without rich-text tags (when supportRichText).
    std::string plainText() const;
    // The lines as laid out in the current rectangle at a font size (wrapping at spaces when
    // horizontalOverflow is Wrap; a word longer than the width is broken).
    std::vector<std::string> Lines(int size) const;
    std::vector<std::string> lines() const { return Lines(fontSizeUsedForBestFit()); }
    // With resizeTextForBestFit, the largest size in [min, max] whose lines fit the
    // rectangle (the minimum when none does); fontSize otherwise.
    int fontSizeUsedForBestFit() const;

    // layout
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

private:
    float LineHeight(int size) const;
    bool Fits(int size) const;
};

} // namespace platform
