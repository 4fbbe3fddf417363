/*
 * Loads a layered cut-scene on request, publishes its layers to Lua as a global table and leaves
 * the running to a player controller. Until the load has happened, drawing and the steering
 * messages do nothing. Drawing goes from the layers in their window to the frame picture and then
 * the caption, both taken from scene values that all widgets share. When the widget goes, it
 * detaches the player and withdraws its global table.
 */
#include "SceneGraph/LayeredAnimation.h"

#include <luabind/luabind.hpp>

#include <algorithm>

#include "Core/ControllerManager.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/XmlDocument.h"
#include "GUI/TText.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/LayeredAnimationPlayer.h"

namespace {

const char* const kDescriptionFile = "mults.xml";
const char* const kScriptFile = "mult.lua";

} // namespace

LayeredAnimation::LayeredAnimation(const std::string& name_, const Core::XmlNode*)
    : GUI::Widget(name_), publishedRef(LUA_NOREF)
{
    // The drawing keeps to its own window, so this moves nothing.
    setPosition(IPoint(70, 520));
}

LayeredAnimation::~LayeredAnimation()
{
    // The controller manager owns the player, so it is detached here and not deleted. Without this
    // it would go on updating a layer set that dies with the widget.
    if (player) {
        player->detach();
        player = nullptr;
    }
    unpublish();
}

LayeredAnimationScene& LayeredAnimation::scene()
{
    // Made at the first call and shared from then on, so a script can set the scene without
    // knowing a widget.
    static LayeredAnimationScene values;
    return values;
}

void LayeredAnimation::SetIdTextScene(int sceneNumber, int x, int y)
{
    scene().sceneNumber = sceneNumber;
    scene().captionX = x;
    scene().captionY = y;
}

// Out-of-range values would wrap round in the colour stack.
void LayeredAnimation::SetAlpha(int alpha) { scene().captionAlpha = std::clamp(alpha, 0, 255); }

void LayeredAnimation::SetSpeed(int speed) { scene().speed = speed; }

std::string LayeredAnimation::captionTextId(int sceneNumber)
{
    // Scenes 8 and 9 swap their captions.
    if (sceneNumber == 8)
        return "Scene_9";
    if (sceneNumber == 9)
        return "Scene_8";
    if ((sceneNumber >= 1 && sceneNumber <= 7) || sceneNumber == 10)
        return "Scene_" + std::to_string(sceneNumber);
    if (sceneNumber == 30)
        return "Scene_3a";
    return std::string();
}

void LayeredAnimation::AcceptMessage(const Message& message)
{
    if (message.is("Upload")) {
        if (!loaded)
            load();
        return;
    }
    if (!loaded || !player)
        return;
    if (message.is("Play"))
        player->stopped = false;
    else if (message.is("Stop"))
        player->stopped = true;
    else if (message.is("Reset"))
        player->Reset();
}

Message LayeredAnimation::QueryState(const Message& message)
{
    if (message.is("GetCurrentScene"))
        return Message("SceneNumber", scene().sceneNumber);
    return Message();
}

void LayeredAnimation::load()
{
    // Set before the file is read, so a load that fails is not tried again by the next "Upload".
    loaded = true;
    // A missing or broken file is logged by the document and leaves the set empty.
    Core::XmlDocument document;
    if (document.LoadFile(kDescriptionFile)) {
        if (const TiXmlElement* root = document.RootElement())
            layerSet.readXml(root->FirstChildElement("LayerSet"));
    }
    // The order counts: the table exists before the script file runs, and the script's functions
    // exist before the player is made, because its constructor already calls "AnimationReset".
    publish();
    Core::Include(kScriptFile);
    player = new LayeredAnimationPlayer(&layerSet, this);
    Core::controllerManager.addController(player);
    scene().framePicture = Core::ResourceManagerImpl::Instance().GetTexture("#MultBackground");
    CallAnimationFunction("AnimationInit", name);
    CallAnimationFunction("AnimationReset", name);
}

void LayeredAnimation::publish()
{
    lua_State* L = Core::MainLuaState;
    // A set without a name is not published; publishedRef then stays LUA_NOREF and unpublish() has
    // nothing to undo.
    if (!L || layerSet.name.empty())
        return;
    Core::ScriptLockGuard guard(Core::ScriptLock());
    luabind::object setTable = luabind::newtable(L);
    for (const auto& layer : layerSet.layers) {
        luabind::object layerTable = luabind::newtable(L);
        layerTable["layer"] = layer.get();
        // Set after the layer entry: an object named "layer" replaces it.
        for (const auto& object : layer->objects)
            layerTable[object->name] = object.get();
        // Of two layers with the same name the later one stays in the table, whereas
        // LayerSet::getLayer() finds the first.
        setTable[layer->name] = layerTable;
    }
    luabind::globals(L)[layerSet.name] = setTable;
    // luaL_ref pops the pushed table and keeps it in the registry, so unpublish() can still
    // compare it after a script has replaced the global.
    setTable.push(L);
    publishedRef = luaL_ref(L, LUA_REGISTRYINDEX);
}

void LayeredAnimation::unpublish()
{
    lua_State* L = Core::MainLuaState;
    if (!L || publishedRef == LUA_NOREF)
        return;
    Core::ScriptLockGuard guard(Core::ScriptLock());
    // Scripts must not reach the objects of a widget that is gone.
    lua_getglobal(L, layerSet.name.c_str());
    lua_rawgeti(L, LUA_REGISTRYINDEX, publishedRef);
    // Raw equality compares the identity of the two tables. If another widget has published a set
    // of the same name since, the global is its table and must stay.
    const bool ours = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    if (ours) {
        lua_pushnil(L);
        lua_setglobal(L, layerSet.name.c_str());
    }
    luaL_unref(L, LUA_REGISTRYINDEX, publishedRef);
    publishedRef = LUA_NOREF;
}

void LayeredAnimation::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!loaded || !device)
        return;
    device->Begin2DViewport(kWindowX, kWindowY, kWindowWidth, kWindowHeight);
    layerSet.Draw();
    device->End2D();
    // The screen's own viewport, so that bars beside the virtual screen stay clear.
    device->SetScreenViewport();
    if (Render::Texture* frame = scene().framePicture)
        frame->DrawAt(IPoint(0, 0));
    drawCaption();
}

void LayeredAnimation::drawCaption()
{
    const std::string id = captionTextId(scene().sceneNumber);
    // The initial scene number 0 has no caption, so nothing is drawn until a script sets a scene
    // that has one.
    if (id.empty())
        return;
    TText* text = Core::ResourceManagerImpl::Instance().GetText(id);
    if (!text)
        return;
    // SetAlpha() keeps the value within 0 to 255, which becomes 0 to 1 here; 51 gives 0.2.
    Render::PushAlpha(float(scene().captionAlpha) / 255.0f);
    text->Draw(float(scene().captionX), float(scene().captionY));
    Render::PopAlpha();
}
