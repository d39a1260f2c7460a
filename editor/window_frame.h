// The window's frame: its title, its flags and its fixed size, the control
// table's client area with the status line under it. Main has it, and so has
// the bare window that the start-up figures measure Main against.
#pragma once

#include <QSize>
#include <QString>
#include <Qt>

#include "layout.h"
#include "version.h"

namespace vmx::frame {

constexpr int Pixels(int twips) { return twips / layout::TwipsPerPixel; }

// The status line is the window's own, not a control of the table: under
// the controls, within their margin, with room for two lines of the
// window's font. The window grows by it, so every control keeps its place.
inline constexpr int StatusLeft = 120;
inline constexpr int StatusTop = layout::ClientHeight;
inline constexpr int StatusWidth = layout::ClientWidth - 2 * StatusLeft;
inline constexpr int StatusHeight = 450;
inline constexpr int WindowHeight = StatusTop + StatusHeight + 120;
static_assert(layout::checks::FitsTheWindow(layout::Controls), "no control reaches into the status line");

// A fixed single border: a close box, but no minimise or maximise button,
// and on Windows a thin border that offers no sizing.
inline constexpr Qt::WindowFlags Flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

inline constexpr QSize Size{Pixels(layout::ClientWidth), Pixels(WindowHeight)};

inline QString Title() { return QStringLiteral(VELMORANDIX_APP_NAME); }

} // namespace vmx::frame
