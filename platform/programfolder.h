#pragma once
// The program folder: every data and settings file is a bare name resolved here,
// without regard to letter case, with "\" accepted as a folder separator.
#include <QString>

namespace plat {

// Sets the program folder (absolute). Creates nothing.
void setProgramFolder(const QString& dir);
QString programFolder();

// Chooses the program folder from the command line ("--pasta DIR"), else
// $CALVENOR_PASTA, else ~/.local/share/Calvenor2017.
QString chooseProgramFolder(const QStringList& args);

// Turns a stored name ("Ziv_His.db_", "ajuda\ziv0.rtf", an absolute path) into a
// real path. Each component that exists under another letter case takes the spelling
// on disk; missing components keep the spelling given, so a new file is created with
// the program's own spelling.
QString resolvePath(const QString& name);

// Stand-in for the Windows folder: a private per-user folder (mode 0700) with a
// "temp" folder under it for spool files. Tests may point it elsewhere.
// A folder that is a link, or that another user owns, is refused: the first of
// "<tmp>/calvenor2017-<uid>-1" to "-<kFallbackWindowsFolders>", then
// "<cache>/calvenor2017-<uid>", that is (or can be made) a private folder of this user's
// takes its place for the rest of the run (said once on stderr). The next run finds the same
// one, and its spools with it; a candidate that is a link or another user's is skipped as it is.
void setWindowsFolder(const QString& dir);
inline constexpr int kFallbackWindowsFolders = 8;
// Created on first use; ends without a separator. Empty when no private folder can be had.
QString windowsFolder();

// Desktop folder (XDG), overridable for tests.
void setDesktopFolder(const QString& dir);
QString desktopFolder();

// Root folder that stands for a drive letter ("C" is the program folder's drive).
void setDriveRoot(QChar letter, const QString& dir);
QString driveRoot(QChar letter);  // empty when the letter is unknown

}  // namespace plat
