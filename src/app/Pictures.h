/*
 * ZARN_PICTURES is an X-macro: it applies whatever macro it is given to each (name, transparent)
 * pair of the catalogue. The one list yields both the declarations here and the definitions in
 * Pictures.cpp, so the two cannot drift apart. Each definition is a function-local static, filled
 * by load() on the first call. A true flag makes load() call setTransparent(true) on the new
 * picture, so its pure white pixels become clear when drawn. Adding a picture takes one X line and
 * a resource of the same name; when neither its SVG nor its PNG is found, a warning is logged and
 * a 16-pixel white square stands in. releaseSplash() acts on Startup1 only.
 */
#pragma once

#include "app/Picture.h"

// The picture catalogue: one accessor per named picture. The first call loads
// the picture from the compiled-in resources (":/pictures/<name>.svg", or
// ".png"); every later call returns the same object, alive until the process
// ends. X(name, transparent from first use)
#define ZARN_PICTURES(X)                                                                           \
    X(smallKBD7, false)                                                                            \
    X(Instructions, false)                                                                         \
    X(QuestGrey, false)                                                                            \
    X(QuestLight, false)                                                                           \
    X(QuestLightSEL, false)                                                                        \
    X(Highlightpic, false)                                                                         \
    X(StatWins, false)                                                                             \
    X(testPractice, false)                                                                         \
    X(PracticeTest, false)                                                                         \
    X(cheat, false)                                                                                \
    X(arrow, false)                                                                                \
    X(MouseNum, false)                                                                             \
    X(Flatpic, true)                                                                               \
    X(NoteDownPic, true)                                                                           \
    X(NoteUpPic, true)                                                                             \
    X(SharpPic, true)                                                                              \
    X(doublearrow4, false)                                                                         \
    X(Startup1, false)                                                                             \
    X(Graphs2h, false)                                                                             \
    X(NewBackground13, false)                                                                      \
    X(NewBackground21, false)                                                                      \
    X(Keyboard15, false)                                                                           \
    X(icon64x64, false)                                                                            \
    X(FlatStaff2, false)                                                                           \
    X(SharpStaff2, false)                                                                          \
    X(cornerbottom7, false)                                                                        \
    X(cornerwhite6, false)                                                                         \
    X(cornerbottommask4, false)                                                                    \
    X(cornertopmask5, false)                                                                       \
    X(NoteupPicgrey, false)                                                                        \
    X(NoteUpPicBlueMask3, false)                                                                   \
    X(NotedownPicgrey2, false)                                                                     \
    X(NoteDownPicBlueMask, false)                                                                  \
    X(NoteupPicblue3, false)                                                                       \
    X(NotedownPicblue2, false)                                                                     \
    X(treb7, false)                                                                                \
    X(treb6mask, false)                                                                            \
    X(NoSharpFlatStaff2, false)

namespace Pics {
// Expands one entry to a bare declaration and ignores the flag: X(Flatpic, true) becomes Picture
// *Flatpic(); only the defining macro passes the flag on to load().
#define ZARN_DECLARE_PICTURE(name, transparent) Picture *name();
// Each entry yields one accessor in Pics, so callers write Pics::treb7() and get the same pointer
// on every call. The picture is never deleted, so that pointer stays valid for the rest of the
// process, even after releaseSplash() drops the splash's renderings.
ZARN_PICTURES(ZARN_DECLARE_PICTURE)
#undef ZARN_DECLARE_PICTURE

// After the splash: its renderings go, and the pages of the program file that
// hold its pixels need no longer be resident.
void releaseSplash();
} // namespace Pics
