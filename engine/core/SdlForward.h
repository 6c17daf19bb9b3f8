#pragma once
// The SDL types that engine headers name only by pointer or reference, declared without
// SDL's headers, so that boot, the framework and the game compile without them. SDL itself
// is included by the engine's .cpp files (and by engine headers that no code above the
// engine includes). The declarations match SDL's own typedefs, which may follow.
#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_RWops;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Vertex;
union SDL_Event;
struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
