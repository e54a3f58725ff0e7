#pragma once
// Backups spoilt in the ways a restore must refuse (a file replaced by a link, removed, a
// folder or a FIFO in its place, left out of its checksum list, other bytes, the list
// missing, planted or a link), each beside what the restore must then do; and a picture of
// a folder to tell that a refused restore changed nothing in it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/registobackup.h"
#include "backup/ficheiros/somasbackup.h"
#include "platform/estadocopias.h"
#include "platform/resumo.h"

namespace copiasestragadas {

inline QByteArray nativo(const QString& c) { return QFile::encodeName(c); }

// Every entry of a folder and below it by its relative path: its kind, and a file's bytes
// or a link's target.
inline void retratar(const QString& pasta, const QString& prefixo, std::map<QString, QByteArray>& r) {
  const QDir d(pasta);
  for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString c = d.filePath(n);
    struct stat st {};
    if (::lstat(nativo(c).constData(), &st) != 0) {
      r[prefixo + n] = "?";
    } else if (S_ISLNK(st.st_mode)) {
      r[prefixo + n] = "ligação " + QFile::symLinkTarget(c).toUtf8();
    } else if (S_ISDIR(st.st_mode)) {
      r[prefixo + n] = "pasta";
      retratar(c, prefixo + n + QLatin1Char('/'), r);
    } else if (S_ISREG(st.st_mode)) {
      QFile f(c);
      r[prefixo + n] = f.open(QIODevice::ReadOnly) ? "ficheiro " + f.readAll() : QByteArray("ilegível");
    } else {
      r[prefixo + n] = "especial";
    }
  }
}
inline std::map<QString, QByteArray> retrato(const QString& pasta) {
  std::map<QString, QByteArray> r;
  retratar(pasta, {}, r);
  return r;
}

inline QByteArray bytesDe(qint64 n, quint32 semente) {
  QByteArray b(n, Qt::Uninitialized);
  quint32 x = 2654435761u * (semente + 1);
  for (qint64 i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = char(x >> 16);
  }
  return b;
}

inline bool gravar(const QString& caminho, const QByteArray& b) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// The files of the backup: their names and bytes (one over a folder block).
struct Ficheiro {
  QString nome;
  QByteArray bytes;
};
inline QList<Ficheiro> ficheiros() {
  return {{QStringLiteral("CaxCcr.db_"), bytesDe(5000, 1)},
          {QStringLiteral("CaxHis.db_"), bytesDe(copias::kBlocoPasta + 70000, 2)},
          {QStringLiteral("Ziv_Base.db_"), bytesDe(3, 3)}};
}
inline QStringList nomes() {
  QStringList r;
  for (const Ficheiro& f : ficheiros()) r << f.nome;
  return r;
}
// The file each spoilt backup spoils.
inline const QString kEstragado = QStringLiteral("CaxHis.db_");

// A whole backup made by this program in `copia`: the files, the record, the checksum list
// and the program's mark, as a backup writes them.
inline bool fazerCopia(const QString& copia) {
  QDir().mkpath(copia);
  QList<copias::SomaFicheiro> somas;
  qint64 total = 0;
  for (const Ficheiro& f : ficheiros()) {
    if (!gravar(QDir(copia).filePath(f.nome), f.bytes)) return false;
    somas.append({f.nome, f.bytes.size(), plat::resumoDe(f.bytes)});
    total += f.bytes.size();
  }
  return !copias::gravarBackupLst(copia, copias::novoRegBackupLst(1, 1, total)) &&
         !copias::gravarSomas(copia, somas) &&
         gravar(QDir(copia).filePath(QString::fromLatin1(plat::kMarcaCopiaDoPrograma)), {});
}

enum class Fim {
  Reposta,    // every file comes back
  Recusada,   // refused before anything is written: one message names the file and why
  Cancelada,  // the error box names the file and why; Cancel restores nothing
};

struct Estrago {
  const char* caso;
  // Spoils the backup `copia`; `fora` is a folder outside it.
  std::function<void(const QString& copia, const QString& fora)> estragar;
  Fim fim;
  QString nome;   // the file the message names
  QString razao;  // a part of its reason
};

inline QString em(const QString& copia, const QString& nome) { return QDir(copia).filePath(nome); }

inline void ligar(const QString& alvo, const QString& ligacao) {
  QFile::remove(ligacao);
  if (::symlink(nativo(alvo).constData(), nativo(ligacao).constData()) != 0) ADD_FAILURE() << "symlink";
}

// The checksum list with the spoilt file's line left out.
inline void tirarDaLista(const QString& copia) {
  std::optional<QList<copias::SomaFicheiro>> lidas = copias::lerSomas(copia);
  if (!lidas) {
    ADD_FAILURE() << "lerSomas";
    return;
  }
  QList<copias::SomaFicheiro> somas = *lidas;
  somas.removeIf([](const copias::SomaFicheiro& s) { return s.nome == kEstragado; });
  if (copias::gravarSomas(copia, somas)) ADD_FAILURE() << "gravarSomas";
}

inline QList<Estrago> estragos() {
  const QString lista = QString::fromLatin1(plat::kSomasCopia);
  return {
      {"whole", [](const QString&, const QString&) {}, Fim::Reposta, {}, {}},
      {"a link to a file outside, of the same bytes",
       [](const QString& c, const QString& fora) {
         QFile::rename(em(c, kEstragado), em(fora, kEstragado));
         ligar(em(fora, kEstragado), em(c, kEstragado));
       },
       Fim::Recusada, kEstragado, QStringLiteral("ligação simbólica")},
      {"a link to a file inside the backup, of the same bytes",
       [](const QString& c, const QString&) {
         QFile::rename(em(c, kEstragado), em(c, QStringLiteral(".guardado")));
         ligar(QStringLiteral(".guardado"), em(c, kEstragado));
       },
       Fim::Recusada, kEstragado, QStringLiteral("ligação simbólica")},
      {"removed", [](const QString& c, const QString&) { QFile::remove(em(c, kEstragado)); }, Fim::Recusada, kEstragado,
       QStringLiteral("não existe")},
      {"a folder in its place",
       [](const QString& c, const QString&) {
         QFile::remove(em(c, kEstragado));
         QDir(c).mkdir(kEstragado);
       },
       Fim::Recusada, kEstragado, QStringLiteral("pasta")},
      {"a FIFO in its place",
       [](const QString& c, const QString&) {
         QFile::remove(em(c, kEstragado));
         if (::mkfifo(nativo(em(c, kEstragado)).constData(), 0644) != 0) ADD_FAILURE() << "mkfifo";
       },
       Fim::Recusada, kEstragado, QStringLiteral("não é um ficheiro normal")},
      // Not offered any more, the file is missed by the list's total against the record.
      {"left out of its checksum list", [](const QString& c, const QString&) { tirarDaLista(c); }, Fim::Recusada,
       lista, QStringLiteral("o registo Backup.lst diz")},
      {"one byte more",
       [](const QString& c, const QString&) {
         QFile f(em(c, kEstragado));
         if (!f.open(QIODevice::Append) || f.write("x", 1) != 1) ADD_FAILURE() << "append";
       },
       Fim::Recusada, kEstragado, QStringLiteral("bytes")},
      {"one byte altered",
       [](const QString& c, const QString&) {
         QByteArray b = ficheiros()[1].bytes;
         b[b.size() - 2] = char(b[b.size() - 2] ^ 0x20);
         gravar(em(c, kEstragado), b);
       },
       Fim::Cancelada, kEstragado, QStringLiteral("não é o que a cópia de segurança gravou")},
      {"marked, without its checksum list", [lista](const QString& c, const QString&) { QFile::remove(em(c, lista)); },
       Fim::Recusada, lista, QStringLiteral("feita por este programa")},
      {"a FIFO for its checksum list",
       [lista](const QString& c, const QString&) {
         QFile::remove(em(c, lista));
         if (::mkfifo(nativo(em(c, lista)).constData(), 0644) != 0) ADD_FAILURE() << "mkfifo";
       },
       Fim::Cancelada, lista, QStringLiteral("não é um ficheiro normal")},
      {"its checksum list a link to /dev/zero",
       [lista](const QString& c, const QString&) { ligar(QStringLiteral("/dev/zero"), em(c, lista)); }, Fim::Cancelada,
       lista, QStringLiteral("ligação simbólica")},
      {"unmarked and without a list, as older versions wrote, one byte altered",
       [lista](const QString& c, const QString&) {
         QFile::remove(em(c, lista));
         QFile::remove(em(c, QString::fromLatin1(plat::kMarcaCopiaDoPrograma)));
         QByteArray b = ficheiros()[1].bytes;
         b[5] = char(b[5] ^ 1);
         gravar(em(c, kEstragado), b);
       },
       Fim::Reposta, {}, {}},
  };
}

// The bytes the program folder holds after a restore of `copia` that went through whole.
inline std::map<QString, QByteArray> reposta(std::map<QString, QByteArray> antes, const QString& copia) {
  for (const Ficheiro& f : ficheiros()) {
    QFile c(em(copia, f.nome));
    antes[f.nome] = c.open(QIODevice::ReadOnly) ? "ficheiro " + c.readAll() : QByteArray("?");
  }
  return antes;
}

}  // namespace copiasestragadas
