// The one place that talks to SDL's video and event layer.
#include "platform/render/window.h"

#include <SDL.h>

#include <utility>

#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/render/renderer_impl.h"
#include "platform/screen.h"

namespace platform {

namespace {

// Gives the name under which a key is queued to the input system. Key down and key up both use it,
// so a press and its release carry the same name.
std::string KeyName(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return "leftArrow";
        case SDLK_RIGHT:
            return "rightArrow";
        case SDLK_UP:
            return "upArrow";
        case SDLK_DOWN:
            return "downArrow";
        case SDLK_SPACE:
            return "space";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_RETURN:
            return "enter";
        case SDLK_TAB:
            return "tab";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_F11:
            return "f11";
        default:
            break;
    }
    // SDL's codes for letters and digits follow ASCII, so an offset is enough: SDLK_c gives "c",
    // and on the next line SDLK_7 gives "digit7".
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return "digit" + std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    // The remaining keys take SDL's own name, copied into the string at once; it is empty for a
    // key SDL has no name for.
    return SDL_GetKeyName(k);
}

// Gives Window what it needs from the renderer: a way to change its size and the SDL renderer
// underneath. Open installs this type, which is what makes the static casts in the other methods
// valid.
class WindowRenderer : public Renderer {
public:
    WindowRenderer(std::unique_ptr<Impl> impl, int w, int h) : Renderer(std::move(impl), w, h) {}
    void Resize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    SDL_Renderer* sdl() { return impl_->renderer; }
};

}  // namespace

struct Window::Handle {
    SDL_Window* window = nullptr;
};

// Builds the window in steps: video, window, renderer, then the size. A step that fails undoes the
// ones before it and returns null, so a caller has either a complete window or none.
std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::Warning(std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        Console::Warning(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC);
    // Software drawing is the second choice, for when no renderer synchronised to the display can
    // be made.
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Only for the log: without this information the window still opens.
    if (SDL_GetRendererInfo(r, &info) == 0)
        Console::Log(std::string("The window draws with SDL's ") + info.name + " renderer" +
                     ((info.flags & SDL_RENDERER_ACCELERATED) ? "" : " (not accelerated)"));
    auto window = std::unique_ptr<Window>(new Window());
    window->handle_ = std::make_unique<Handle>();
    window->handle_->window = w;
    auto impl = std::make_unique<Renderer::Impl>();
    impl->renderer = r;
    // Starts from the requested size, which stays in use if SDL cannot report the output size. On
    // a high DPI screen the output is larger, for example 1600 x 1200 pixels for a window of 800 x
    // 600 points.
    int pw = width, ph = height;
    SDL_GetRendererOutputSize(r, &pw, &ph);
    window->renderer_ = std::make_unique<WindowRenderer>(std::move(impl), pw, ph);
    // Must follow the line above, because Resized passes the size on to renderer_.
    window->Resized(pw, ph);
    // Typed characters arrive as text events for the input fields.
    SDL_StartTextInput();
    return window;
}

Window::~Window() {
    renderer_.reset();  // the renderer goes before its window
    if (handle_ && handle_->window) {
        SDL_DestroyWindow(handle_->window);
        // Balances the SDL_InitSubSystem in Open, which SDL counts.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Keeps the three holders of the size in step: the window, its renderer and Screen. The values are
// pixels of the renderer's output, not window points.
void Window::Resized(int w, int h) {
    width_ = w;
    height_ = h;
    static_cast<WindowRenderer&>(*renderer_).Resize(w, h);
    Screen::SetSize({static_cast<float>(w), static_cast<float>(h)});
}

// Empties SDL's queue into the input system and the frame loop. A quit request makes the result
// false, but the events behind it are still handled.
bool Window::PumpEvents(InputSystem& input) {
    bool open = true;
    SDL_Event e;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(handle_->window, &winW, &winH);
    // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
    float sx = static_cast<float>(width_) / winW, sy = static_cast<float>(height_) / winH;
    // SDL counts y down from the top, the screen here up from the bottom. With 800 x 600 points
    // over 1600 x 1200 pixels, a mouse at (100, 50) becomes (200, 1100).
    auto toScreen = [&](int x, int y) { return Vector2{x * sx, height_ - y * sy}; };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_TEXTINPUT:
                input.QueueText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // A held backspace keeps deleting in a text field, as typed letters repeat.
                if (e.key.keysym.sym == SDLK_BACKSPACE) input.QueueText("\b");
                // Comes after the backspace text and before the key itself, so holding a key
                // queues a single key down, while a held backspace goes on deleting.
                if (e.key.repeat) break;
                // The key is still queued below, so the input system sees "f11" too.
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                input.QueueKey(KeyName(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP:
                input.QueueKey(KeyName(e.key.keysym.sym), false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Other buttons are ignored, here and on release.
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointer({PointerPhase::Down, toScreen(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointer({PointerPhase::Up, toScreen(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Moves are queued whether or not a button is held.
                input.QueuePointer({PointerPhase::Move, toScreen(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                // The position is asked of SDL separately, as the event is used only for its
                // amounts.
                SDL_GetMouseState(&mx, &my);
                // SDL marks the amounts as flipped when the system scrolls in the "natural"
                // direction; multiplying by -1 turns them back, so a wheel step has one meaning on
                // either setting.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.QueuePointer(
                    {PointerPhase::Scroll, toScreen(mx, my),
                     Vector2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)} * flip});
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Uncovered, the window may have lost what it showed: the next frame is
                    // drawn whole and shown.
                    case SDL_WINDOWEVENT_EXPOSED:
                        renderer_->impl_->kept.Forget();
                        // Without this, Present would return early on a still screen and the
                        // uncovered window would not be shown again.
                        renderer_->drawnSincePresent_ = true;
                        break;
                    // SDL sends this for any change of size, by the user or by a call such as the
                    // switch to fullscreen. The event's own numbers are window points, so the
                    // pixel size is asked for again.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int pw, ph;
                        SDL_GetRendererOutputSize(static_cast<WindowRenderer&>(*renderer_).sdl(), &pw, &ph);
                        Resized(pw, ph);
                        break;
                    }
                    // Minimised or hidden, the game counts as paused (and saves what is waiting).
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        FrameLoop::Main().SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        FrameLoop::Main().SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // Focus is reported apart from the pause: a window that loses focus but
                        // stays visible is not paused here.
                        FrameLoop::Main().SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        FrameLoop::Main().SetFocused(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return open;
}

// The waiting clear is applied first, so a frame that was cleared and had nothing drawn on it is
// still up to date when shown.
void Window::Present() {
    renderer_->ApplyPendingClear();
    // A still screen is not shown again: the window keeps what it was last given.
    if (!std::exchange(renderer_->drawnSincePresent_, false)) return;
    SDL_RenderPresent(static_cast<WindowRenderer&>(*renderer_).sdl());
}

// The desktop kind of fullscreen keeps the screen's resolution, and 0 returns to a window. The new
// size is not set here: it arrives as a size event in PumpEvents.
void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(handle_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace platform
