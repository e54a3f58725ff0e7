#pragma once
// File and folder routines shared by every window. None shows a message, and none
// creates, deletes or writes a file, except NomeFicheiroTemp (see there).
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
// take or plant the name between this call and the first print element.
QString NomeFicheiroTemp();

// The next record number of an open file: size / recordLength + 1, halves to even;
// 0 when the file is not open or the length is 0.
qint32 ProximoRegisto(const QFileDevice& file, double recordLength);

}  // namespace comum
