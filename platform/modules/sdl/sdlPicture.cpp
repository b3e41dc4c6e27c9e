#include "platform/modules/sdl/sdlPicture.h"

#include <cstddef>
#include <cstdint>

#include "display/MapMove.h"
#include "display/colourValue.h"
#include "display/monitorShape.h"

SDL_Rect letterbox(int width, int height) {
    const FittedSize fitted = fitFourThree(width, height);
    SDL_Rect shown{0, 0, static_cast<int>(fitted.width), static_cast<int>(fitted.height)};
    shown.x = (width - shown.w) / 2;
    shown.y = (height - shown.h) / 2;
    return shown;
}

void copyScreenTo(SDL_Surface* picture, const ShownScreen& shown) {
    uint32_t rgb[paletteSize];
    for (int c = 0; c < paletteSize; ++c) rgb[c] = packedRgb(egaColourRgb(shown.palette[c]));
    if (SDL_LockSurface(picture) != 0) return;
    for (int y = 0; y < screenHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(picture->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < screenWidth; ++x) row[x] = rgb[packedColour(shown.packed[y], x)];
    }
    SDL_UnlockSurface(picture);
}

void presentLetterboxed(SDL_Window* window, SDL_Surface* picture) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);  // made again by SDL after a resize
    if (surface == nullptr) return;
    SDL_Rect shown = letterbox(surface->w, surface->h);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_BlitScaled(picture, nullptr, surface, &shown);
    SDL_UpdateWindowSurface(window);
}

int arrowKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LEFT: return keyArrowLeft;
    case SDLK_RIGHT: return keyArrowRight;
    case SDLK_UP: return keyArrowUp;
    case SDLK_DOWN: return keyArrowDown;
    default: return 0;
    }
}
