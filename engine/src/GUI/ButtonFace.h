#pragma once
// What the two picture buttons share: the four state pictures, the label
// place, the pressed label, the orientation and the cross-fading picture
// that shows them, with the layer-file keys that set them.
#include <memory>
#include <string>

#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "GUI/CrossFadePicture.h"
#include "GUI/Widget.h"
#include "Render/Texture.h"

namespace GUI {

struct ButtonFace
{
    float fontScale = 1.0f;
    IPoint textPosition;
    TText pressedLabel;
    int orientation = 0;
    Render::Texture* normal = nullptr;
    Render::Texture* pressed = nullptr;
    Render::Texture* active = nullptr;
    Render::Texture* deactive = nullptr;
    std::unique_ptr<CrossFadePicture> picture;

    // The button has a label when its own text has a source.
    static bool hasLabel(const Widget& w) { return !w.text.getSource().empty(); }

    // One child element of the button's element; false when the tag is not
    // one of the shared keys.
    template <class Node>
    bool readChild(Widget& w, const std::string& tag, const Node* child)
    {
        if (tag == "font") {
            fontScale = xml::number(child, "scale");
        } else if (tag == "text") {
            if (xml::has(child, "id"))
                w.setTextById(xml::str(child, "id"));
            else
                xml::readText(w.text, child);
        } else if (tag == "textPressed") {
            if (xml::has(child, "id")) {
                if (TText* found = Core::ResourceManagerImpl::Instance().GetText(xml::str(child, "id")))
                    pressedLabel = *found;
            } else {
                xml::readText(pressedLabel, child);
            }
        } else if (tag == "textPosition") {
            textPosition = IPoint(xml::integer(child, "x"), xml::integer(child, "y"));
        } else if (tag == "state") {
            Render::Texture* sizer = nullptr;
            auto take = [&](const char* key, Render::Texture*& slot, bool sizes) {
                if (!xml::has(child, key))
                    return;
                slot = Core::ResourceManagerImpl::Instance().GetTexture(xml::str(child, key));
                if (sizes)
                    sizer = slot;
            };
            take("normal", normal, true);
            take("active", active, true);
            take("pressed", pressed, true);
            take("deactive", deactive, false);
            if (sizer) {
                w.setRectangle(IRect(w.position, sizer->bitmapWidth(), sizer->bitmapHeight()));
                textPosition = IPoint(w.rectangle.width / 2, w.rectangle.height / 2);
            }
        } else if (tag == "orient") {
            orientation = xml::orientation(xml::integer(child, "angle"), orientation);
        } else {
            return false;
        }
        return true;
    }

    // After the keys: the picture shows the normal texture, labelled when
    // the button has a label (the pressed label defaults to the text).
    void makePicture(Widget& w)
    {
        if (hasLabel(w)) {
            if (pressedLabel.getSource().empty())
                pressedLabel = w.text;
            picture.reset(new CrossFadePicture(normal, &w.text, textPosition));
        } else {
            picture.reset(new CrossFadePicture(normal));
        }
    }

    // The label goes with the picture whenever the button has one.
    void show(Widget& w, Render::Texture* texture, TText* label, bool skipNull)
    {
        if (!picture || (skipNull && !texture))
            return;
        if (hasLabel(w))
            picture->SetAnimation(texture, label, textPosition);
        else
            picture->SetTexture(texture);
    }

    void draw(const Widget& w)
    {
        if (!picture)
            return;
        picture->SetAlpha(float(w.color.alpha) / 255.0f);
        picture->Draw(w.position);
    }
};

} // namespace GUI
