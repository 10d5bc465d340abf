#pragma once

namespace Game::Tutorial {

// The layout readers of the hint pointers ("CursorController", "Cursor").
void RegisterCursorLayoutReaders();

}  // namespace Game::Tutorial
