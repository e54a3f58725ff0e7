/*
 * Reads the issued documents' files into memory and writes the two print option values. Readers
 * that fill a caller's variable empty it first or overwrite it, then return an error text that is
 * empty on success, so callers test the text before using the data. A document is read in two
 * steps: LerCabecalhoDoc gives the header, whose NPLin and NULin then tell LerLinhasDoc which line
 * records to fetch.
 */
#include "documents/ficheiros/documentos.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

#include "platform/recordfile.h"
#include "platform/recordscan.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

QString nome(const char* f) { return QString::fromLatin1(f); }

// The float in the first four bytes of record n of "RecImp.inf", when the file reaches it.
std::optional<float> ValorImpressao(const QByteArray& tudo, int n) {
  const qsizetype inicio = qsizetype(n - 1) * kRegistoImpressaoDoc;
  // Only the float itself has to be present, not its whole record: record 2 starts at byte 128, so
  // 132 bytes are enough, while a 4-byte file still yields record 1.
  if (tudo.size() < inicio + 4) return std::nullopt;
  return qFromLittleEndian<float>(tudo.constData() + inicio);
}

// The file is rewritten whole: a file cut after its first float (4 bytes) keeps that
// value when the copies are written after it.
QString GravarValorImpressao(int n, float valor) {
  const QString f = nome(kFicheiroImpressaoDoc);
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) return terceiros::TextoFalhaLeitura(f, r);
  QByteArray tudo;
  {
    const plat::RecordFile ficheiro(f, kRegistoImpressaoDoc, plat::RecordFile::ReadOnly);
    if (ficheiro.isOpen()) tudo = ficheiro.readAll();
  }
  const qsizetype fim = qsizetype(n) * kRegistoImpressaoDoc;
  // Zeros are added only up to the end of record n, and existing bytes stay. Writing record 2 over
  // a 4-byte file appends 252 zeros and puts the float at byte 128; writing record 1 of a 256-byte
  // file appends nothing and leaves record 2 alone.
  if (tudo.size() < fim) tudo.append(QByteArray(fim - tudo.size(), '\0'));
  qToLittleEndian(valor, tudo.data() + fim - kRegistoImpressaoDoc);
  QString erro;
  if (!plat::rewriteFile(f, tudo, &erro)) return plat::writeFailureText(f, erro);
  return {};
}

}  // namespace

QString LerTaxasIva(std::vector<qint16>& taxas) {
  taxas.clear();
  const QString f = nome(kFicheiroTaxasIva);
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) return terceiros::TextoFalhaLeitura(f, r);
  const plat::RecordView v(f, kRegTaxaIva.length());
  for (qint64 n = 1; n <= std::min<qint64>(v.count(), 5); ++n)
    if (const char* p = v.record(n)) taxas.push_back(kRegTaxaIva.decode(p).Taxa);
  return {};
}

QString LerImpressaoDoc(ImpressaoDoc& opcoes) {
  opcoes = {};
  const QString f = nome(kFicheiroImpressaoDoc);
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) return terceiros::TextoFalhaLeitura(f, r);
  const plat::RecordFile ficheiro(f, kRegistoImpressaoDoc, plat::RecordFile::ReadOnly);
  if (!ficheiro.isOpen()) return {};
  // 4 or 132 bytes (a value cut after its float) read as a whole file.
  const QByteArray tudo = ficheiro.readAll();
  opcoes.modelo = ValorImpressao(tudo, 1);
  opcoes.vias = ValorImpressao(tudo, 2);
  return {};
}

QString GravarModeloDoc(float modelo) { return GravarValorImpressao(1, modelo); }
QString GravarViasDoc(float vias) { return GravarValorImpressao(2, vias); }

QString LerCabecalhoDoc(qint32 n, RegRecCab& cab) {
  QByteArray bytes;
  const QString erro = terceiros::LerRegistoFicheiro(nome(kFicheiroCabecalhosDoc), kRegRecCab.length(), n, bytes);
  // cab is overwritten even when the read reports an error, so its content counts only when the
  // returned text is empty.
  cab = kRegRecCab.decode(bytes);
  return erro;
}

QString ContarCabecalhosDoc(qint32& n) {
  n = 0;
  const QString f = nome(kFicheiroCabecalhosDoc);
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) return terceiros::TextoFalhaLeitura(f, r);
  const plat::RecordView v(f, kRegRecCab.length());
  // Record numbers are 32-bit throughout, so a larger count stops at the maximum instead of
  // wrapping to a negative number.
  n = qint32(std::min<qint64>(v.count(), std::numeric_limits<qint32>::max()));
  return {};
}

QString LerLinhasDoc(const RegRecCab& cab, std::vector<RegRecLin>& linhas) {
  linhas.clear();
  const QString f = nome(kFicheiroLinhasDoc);
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) return terceiros::TextoFalhaLeitura(f, r);
  const plat::RecordView v(f, kRegRecLin.length());
  // A range from a damaged header reads only the records that exist.
  const qint64 primeiro = std::max<qint64>(cab.NPLin, 1);
  // With 10 records, a header holding 0..3 reads 1..3 and one holding 9..15 reads 9 and 10; a
  // header of zeros gives 1..0, so the loop does not run.
  const qint64 ultimo = std::min<qint64>(cab.NULin, v.count());
  for (qint64 n = primeiro; n <= ultimo; ++n) {
    const char* p = v.record(n);
    // The lines read before the failure stay in linhas, so a non-empty return means the list may
    // be partial.
    if (!p) return terceiros::TextoFalhaLeitura(f, QStringLiteral("leitura interrompida"));
    linhas.push_back(kRegRecLin.decode(p));
  }
  return {};
}

impressao::RegCorListagem LerCoresDocumento() { return impressao::LerCoresListagem(nome(kFicheiroCoresDoc)); }

}  // namespace documentos
