#pragma once
// File and folder routines shared by every window. None shows a message, and none
// creates, deletes or writes a file, except the spool files' own (NomeFicheiroTemp and
// the two after it).
#include <QFileDevice>
#include <QString>

class QWidget;

namespace comum {

// True when the path (outer blanks removed) can be opened for reading.
bool FicheiroExiste(const QString& path);
// True when the path names a folder.
bool PastaExiste(const QString& path);
bool VerificarPasta(const QString& path);

// The stand-in Windows folder with a closing separator.
QString PastaWindows();

// Special folders by their old identifiers (0 and 16 the desktop, 5 the documents);
// the empty text for one this system does not know.
QString PastaEspecial(qint32 csidl, QWidget* window = nullptr);

// Path halves: "\" and "/" both separate folders.
QString CaminhoFicheiro(const QString& path);
QString NomeFicheiro(const QString& path);

// Free megabytes of the drive a letter stands for; 0 when it cannot be queried.
qint32 EspacoLivreMB(const QString& drive);

// A fresh spool file name "BVX" + number + ".tmp" in the private temp folder. The file is
// created at once, empty, exclusively and readable by its owner only, so no other user can
// take or plant the name between this call and the first print element. This program
// holds it with a lock (flock) until ApagarFicheiroTemp removes it, so no program's sweep
// takes it for abandoned; each call sweeps first (LimparFicheirosTempAbandonados).
QString NomeFicheiroTemp();

// Removes a spool and lets go of its lock (and of the locks of spools removed otherwise:
// an open file keeps a removed file's memory taken). False when the file stays.
bool ApagarFicheiroTemp(const QString& path);

// Removes the spools that a program killed or crashed left in the private temp folder:
// the regular files "BVX" + number + ".tmp" there that no running program holds. Links,
// folders, other names and anything outside the folder are never touched, nor is anything
// when the folder cannot be listed. Returns how many went, -1 for a folder not listed.
qint32 LimparFicheirosTempAbandonados();

// The next record number of an open file: size / recordLength + 1, halves to even;
// 0 when the file is not open or the length is 0.
qint32 ProximoRegisto(const QFileDevice& file, double recordLength);

}  // namespace comum
