#!/usr/bin/env bash
# Builds Qt's qtbase from Debian's own qt6-base source package, the version
# that the Linux build uses, as static libraries for x86_64-w64-mingw32, and
# installs it into a cache outside every checkout. A later run with the same
# source version and the same options finds it there and builds nothing; two
# runs at once take turns on a lock. Prints the installed prefix as its last
# line.
# Usage: tools/windows/build-qt.sh [CACHE]   (default ~/.cache/velmorandix)
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
here=$root/tools/windows
cache=${1:-${VELMORANDIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmorandix}}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The same version as the host's Qt: its tools (moc, rcc, uic) build for the
# target, and they must match the target's libraries.
name=qt
label=Qt
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# What Debian's source needs, and what the programs do without. The window
# uses QApplication with Windows' own style, QLineEdit, QComboBox, QCheckBox,
# QRadioButton, QGroupBox, QLabel, QPushButton, QMessageBox, QFileDialog
# (Windows' own dialog), drag and drop, accessibility, translations and a PNG
# icon; the companion uses Qt Core and its JSON classes; the tests Qt Test,
# QProcess and the minimal platform. A static link keeps whatever Qt's own
# tables (metatypes, accessibility, the styles) name, used or not: so what
# none of them use is off here. bench/RESULTS.md says what each group saved.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DFEATURE_static_runtime=ON
    # Code for size, in sections of its own that the program's link drops
    # where nothing uses them.
    -DFEATURE_optimize_size=ON
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    # Debian strips wintab.h from the source: no tablet events.
    -DFEATURE_tabletevent=OFF
    # The bundled zlib, pcre2, harfbuzz and libpng; no FreeType, since
    # Windows draws text through its own font engines (GDI, DirectWrite).
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_freetype=OFF
    # Modules: no network, SQL, D-Bus, printing, XML, concurrency, Vulkan.
    # The Windows platform plugin of 6.4.2 needs OpenGL and Direct2D on.
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_vulkan=OFF
    # Widgets the window never shows: no item widgets, docks, status bars,
    # MDI, graphics view, text browsers, date, font and key editors, and no
    # dialogs but the message box and the file dialog; no Fusion style
    # (Windows' own draws the window), style sheets, gestures or kinetic
    # scrolling. Main windows, tool bars, menu bars, tab bars, tables, text
    # edits, spin boxes and the input dialog stay: Qt's compatibility code
    # and its Windows style do not build without them.
    -DFEATURE_graphicsview=OFF
    -DFEATURE_graphicseffect=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_dockwidget=OFF
    -DFEATURE_statusbar=OFF
    -DFEATURE_statustip=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_progressbar=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_textbrowser=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_listwidget=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_undoview=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_sizegrip=OFF
    -DFEATURE_whatsthis=OFF
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_style_fusion=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_gestures=OFF
    # Text and image formats, and painting it does not do: no HTML, CSS,
    # Markdown or ODF, no PDF, QPicture or QMovie, no image format plugins or
    # formats but PNG, BMP and XPM (which drag and drop needs), no 64-bit or
    # floating-point raster paths; no undo stack, tray icon, session manager.
    -DFEATURE_texthtmlparser=OFF
    -DFEATURE_cssparser=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_picture=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_imageformatplugin=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_image_heuristic_mask=OFF
    -DFEATURE_image_text=OFF
    -DFEATURE_imageio_text_loading=OFF
    -DFEATURE_raster_64bit=OFF
    -DFEATURE_raster_fp=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_undostack=OFF
    -DFEATURE_undogroup=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_sessionmanager=OFF
    -DFEATURE_desktopservices=OFF
    -DFEATURE_colornames=OFF
    # Qt Core: no MIME database, time zones, calendars but the Gregorian, XML
    # streams, shared memory or system semaphores, date parsing, the
    # speed-optimised SHA-3, or proxy models but the sorting one that the file
    # dialog uses. (Settings stay: Qt's compatibility code needs them.)
    -DFEATURE_mimetype=OFF
    -DFEATURE_mimetype_database=OFF
    -DFEATURE_timezone=OFF
    -DFEATURE_jalalicalendar=OFF
    -DFEATURE_hijricalendar=OFF
    -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_xmlstream=OFF
    -DFEATURE_xmlstreamreader=OFF
    -DFEATURE_xmlstreamwriter=OFF
    -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
    -DFEATURE_datetimeparser=OFF
    -DFEATURE_sha3_fast=OFF
    -DFEATURE_identityproxymodel=OFF
    -DFEATURE_transposeproxymodel=OFF
    -DFEATURE_concatenatetablesproxymodel=OFF
)
source "$here/cache.sh"
vmx_cache_take

src=$cache/src/qt6-base-$version
if [[ ! -f $src/.complete ]]; then
    echo "==> Fetching Debian's qt6-base $version source" >&2
    "$here/fetch-source.sh" qt6-base "$version" "$cache/apt" "$src" >&2
    touch "$src/.complete"
fi

start=$(date +%s)
vmx_cache_build "$src"
end=$(date +%s)
printf '%s seconds on %s cores\n' "$((end - start))" "$jobs" >"$prefix/.build-time"
touch "$prefix/.complete"
echo "==> Qt built in $((end - start)) s on $jobs cores" >&2
echo "$prefix"
