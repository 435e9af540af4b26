// The keys of zoom and history, bound on the main window from one table.
#pragma once

class QWidget;

namespace zorvek::window {

class HistoryNavigation;
class Zoom;

// Binds on `root`, for its whole window: Ctrl+= and Ctrl++ (zoom in),
// Ctrl+- (zoom out), Ctrl+0 (100 %), Alt+Left and Ctrl+[ (back), Alt+Right
// and Ctrl+] (forward). Qt maps Ctrl to the Command key on macOS.
void bind_zoom_and_history_keys(QWidget* root, Zoom& zoom, HistoryNavigation& history);

}  // namespace zorvek::window
