/*
 * Keeps a list of parts, the pipe among them, and passes each draw, update and finish on to them.
 * The layer's own pause holds back the parts' clocks, after which each part counts its own delay.
 * Updates go on in the normal state, since the pipe keeps puffing after the flights are over.
 */
#include "Screens/LogoRoof.h"

#include <algorithm>

#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"
#include "Screens/LogoRoofPipe.h"
#include "Screens/LogoSettingsReader.h"

LogoRoof::LogoRoof(MainMenuLogo* owner) : LogoLayer(owner) {}

// Defined here because the header only declares Part, and destroying the unique_ptr list needs the
// complete type.
LogoRoof::~LogoRoof() = default;

void LogoRoof::Load(const Core::XmlNode* element)
{
    LogoSettingsReader reader(element, Where(element));
    LoadBase(reader, false);
    parts.clear();
    if (!element)
        return;
    for (const Core::XmlNode* node = element->first_node("Part"); node; node = node->next_sibling("Part")) {
        LogoSettingsReader part(node, reader.where() + " > \"Part\"");
        parts.push_back(std::make_unique<Part>(part));
    }
    if (const Core::XmlNode* node = element->first_node("Pipe")) {
        LogoSettingsReader pipe(node, reader.where() + " > \"Pipe\"");
        parts.push_back(std::make_unique<Pipe>(pipe));
    } else {
        Core::LogError(LogoSettingsReader::kFileName, reader.where() + " has no \"Pipe\": the roof stands without smoke");
    }
    // Stable: equal bounds keep the file's order, the pipe last among them.
    std::stable_sort(parts.begin(), parts.end(), [](const std::unique_ptr<Part>& a, const std::unique_ptr<Part>& b) {
        // Larger bounds come first and are painted over by later ones: 3, 5, 3 becomes 5, 3, 3.
        return a->bound > b->bound;
    });
}

void LogoRoof::drawParts()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(x), float(y), 0.0f));
    for (const std::unique_ptr<Part>& part : parts)
        part->Draw();
    Render::device->PopMatrix();
}

// The parts show by their own delays: the roof itself never fades.
void LogoRoof::DrawNormal() { drawParts(); }

// Does not test the pause: a part with a delay of 0 already stands at the start of its path while
// the layer waits.
void LogoRoof::DrawAppear() { drawParts(); }

void LogoRoof::UpdateAppear(float dt)
{
    // May end the appear and so call Finish on the parts before the loop below is reached.
    LogoLayer::UpdateAppear(dt);
    if (pauseLeft > 0.0f)
        return;
    for (const std::unique_ptr<Part>& part : parts)
        part->Update(dt);
}

void LogoRoof::UpdateNormal(float dt)
{
    elapsed += dt;
    for (const std::unique_ptr<Part>& part : parts)
        part->Update(dt);
}

void LogoRoof::AcceptMessage(const Message& message)
{
    LogoLayer::AcceptMessage(message);
    if (message.is("SetState", "State_Normal"))
        for (const std::unique_ptr<Part>& part : parts)
            part->Finish();
}
