#pragma once

#include <QString>

#include <functional>

// Called from the event loop when the desktop's opener ended without opening the file;
// the reason as far as it is known.
using OpenFailed = std::function<void(const QString& reason)>;

// Hands `path` to the desktop's default application. False when no opener could be
// started at all. QDesktopServices only knows that much: on Linux it starts xdg-open and
// never hears that xdg-open found no application, or that the application failed. So
// where the opener is a program of its own, it is run here and its exit is heard: an
// error within a minute of the start calls `failed`. Later the opener was running the
// application itself, which the user has since closed, and its exit says nothing about
// the opening. The opener is left running when the program ends.
bool OpenWithDesktop(const QString& path, const OpenFailed& failed);

// The lock file LibreOffice keeps beside a document it opens (".~lock.NAME#"), which one
// that failed to start leaves behind.
QString LibreOfficeLockFile(const QString& documentPath);
