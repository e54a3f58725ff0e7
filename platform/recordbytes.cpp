/*
 * Cuts a text out of one field across a whole file: the records are loaded into memory, edited
 * there, and written back only if at least one changed.
 */
#include "platform/recordbytes.h"

#include <QFileInfo>

#include <cstring>
#include <string>

#include "platform/recordfile.h"

namespace plat {

namespace {

// One pass, left to right: taking "AB" from "AABB" leaves "AB", since text joined by a removal is
// not searched again.
bool semTexto(char* campo, int largura, std::string_view texto) {
  const std::string_view t(campo, size_t(largura));
  // An empty texto would match without advancing i, and the loop would never end.
  if (texto.empty() || t.find(texto) == std::string_view::npos) return false;
  std::string r;
  r.reserve(size_t(largura));
  for (size_t i = 0; i < t.size();) {
    if (t.compare(i, texto.size(), texto) == 0) {
      i += texto.size();
    } else {
      r.push_back(t[i++]);
    }
  }
  r.resize(size_t(largura), ' ');
  std::memcpy(campo, r.data(), size_t(largura));
  return true;
}

}  // namespace

bool RetirarDoCampo(const QString& ficheiro, int comprimento, int offset, int largura, std::string_view texto,
                    qint64& alterados, QString& erro) {
  QByteArray dados;
  {
    RecordFile f(ficheiro, comprimento, RecordFile::ReadOnly);
    if (!f.isOpen()) {
      if (!QFileInfo::exists(f.path())) return true;
      erro = readFailureText(ficheiro, f.errorString());  // a failed open is no missing file
      return false;
    }
    dados = f.readAll();
    // Rewriting from a short read would cut off the records that were not read.
    if (dados.size() != f.sizeBytes()) {
      erro = QStringLiteral("Não foi possível ler o ficheiro \"%1\".").arg(ficheiro);
      return false;
    }
  }
  char* p = dados.data();
  qint64 n = 0;
  // With comprimento 100 and 250 bytes, records at 0 and 100 are edited; the last 50 bytes stay.
  for (qsizetype o = 0; o + comprimento <= dados.size(); o += comprimento) n += semTexto(p + o + offset, largura, texto);
  alterados += n;
  if (n == 0) return true;
  QString razao;
  if (rewriteFile(ficheiro, dados, &razao)) return true;
  erro = writeFailureText(ficheiro, razao);
  return false;
}

}  // namespace plat
