#pragma once
// Template factories of the UI element types the game's templates use ("Image", "Text",
// "Button", "GridLayoutGroup", "Orv_I18NTextmesh"). A type another layer has registered
// already is left as it is.
void RegisterUiTemplateTypes();
