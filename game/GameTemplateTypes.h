#pragma once
// Registers the game's own template component types with the template instantiator
// ("MC_I18NImage"). The application calls it once before any template is built.
void RegisterGameTemplateTypes();
