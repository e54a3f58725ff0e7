/*
 * Loads and saves the descriptions of account types and of debit and credit movement kinds, each
 * range being a run of consecutive records, and builds the list of kinds that have a text.
 * DefinicaoDaFaixa holds the file, record length and first record of each range; reading, saving
 * and listing all take their positions from it, slot k being record primeiro + k. Debits and
 * credits share one file and record layout, so they differ only in where they start. The bank
 * colours are saved apart, as a single record.
 */
#include "bank/ficheiros/parametrosbanco.h"

#include "platform/format.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"

namespace banco {

namespace {

QString nome(const char* f) { return QString::fromLatin1(f); }

// The number n is stored inside the record beside its text, so it must be the number of the record
// being written.
QByteArray codificar(FaixaParametros faixa, qint16 n, const QString& texto) {
  if (faixa == FaixaParametros::TiposConta) return kRegTipoConta.encode({n, texto});
  return kRegDescrMovimento.encode({n, texto});
}
QString descricao(FaixaParametros faixa, const QByteArray& b) {
  if (faixa == FaixaParametros::TiposConta) return kRegTipoConta.decode(b).Descricao;
  return kRegDescrMovimento.decode(b).Descricao;
}

}  // namespace

DefinicaoFaixa DefinicaoDaFaixa(FaixaParametros faixa) {
  switch (faixa) {
    case FaixaParametros::Creditos:
      return {kFicheiroDescrMovimentos, kRegDescrMovimento.length(), kDescrDebito + 1, 30};
    case FaixaParametros::TiposConta:
      return {kFicheiroTiposConta, kRegTipoConta.length(), 1, 50};
    // Leaves the switch for the return below, which also gives any value outside the enum a
    // result.
    case FaixaParametros::Debitos:
      break;
  }
  return {kFicheiroDescrMovimentos, kRegDescrMovimento.length(), 1, 30};
}

DescricoesFaixa LerFaixaParametros(FaixaParametros faixa) {
  const DefinicaoFaixa d = DefinicaoDaFaixa(faixa);
  DescricoesFaixa out;
  const plat::RecordFile f(nome(d.ficheiro), d.comprimento, plat::RecordFile::ReadOnly);
  // Without the file every description stays empty, and the caller gets no error.
  if (!f.isOpen()) return out;
  for (int k = 0; k < kParametrosPorFaixa; ++k) out[size_t(k)] = descricao(faixa, f.readRaw(d.primeiro + k));
  return out;
}

DescricoesMovimento LerDescricoesMovimento() {
  // Both ranges lie in the file's first records: one open and one read for the forty.
  const plat::RecordView v(nome(kFicheiroDescrMovimentos), kRegDescrMovimento.length());
  DescricoesMovimento out;
  for (FaixaParametros faixa : {FaixaParametros::Debitos, FaixaParametros::Creditos}) {
    const DefinicaoFaixa d = DefinicaoDaFaixa(faixa);
    DescricoesFaixa& t = faixa == FaixaParametros::Debitos ? out.debitos : out.creditos;
    // A null record leaves its slot empty. The byte array only borrows the record's bytes, so v
    // has to stay alive until the description is decoded.
    for (int k = 0; k < kParametrosPorFaixa; ++k)
      if (const char* p = v.record(d.primeiro + k))
        t[size_t(k)] = descricao(faixa, QByteArray::fromRawData(p, kRegDescrMovimento.length()));
  }
  return out;
}

QString GravarFaixaParametros(FaixaParametros faixa, const DescricoesFaixa& descricoes) {
  const DefinicaoFaixa d = DefinicaoDaFaixa(faixa);
  plat::RecordFile f(nome(d.ficheiro), d.comprimento);
  for (int k = 0; k < kParametrosPorFaixa; ++k) {
    const qint16 r = qint16(d.primeiro + k);
    // Saving stops at the first failed write: if slot 5 fails, slots 0 to 4 have already been
    // handed to the file.
    if (!f.writeRaw(r, codificar(faixa, r, descricoes[size_t(k)])))
      return plat::writeFailureText(nome(d.ficheiro), f.errorString());
  }
  return {};
}

std::vector<TipoMovimento> ListarTiposMovimento() {
  std::vector<TipoMovimento> out;
  const DescricoesMovimento tipos = LerDescricoesMovimento();
  for (FaixaParametros faixa : {FaixaParametros::Debitos, FaixaParametros::Creditos}) {
    const DefinicaoFaixa d = DefinicaoDaFaixa(faixa);
    const DescricoesFaixa& t = faixa == FaixaParametros::Debitos ? tipos.debitos : tipos.creditos;
    for (int k = 0; k < kParametrosPorFaixa; ++k) {
      // Blank kinds are skipped, so a position in the list is not a kind number; each entry
      // carries its own n. Trimming serves this test only, and the text is listed as read.
      if (t[size_t(k)].trimmed().isEmpty()) continue;
      const qint16 n = qint16(d.primeiro + k);
      // The label joins number, side and text: debit slot 2 is kind 3 and starts with "03-D-".
      out.push_back({n, t[size_t(k)],
                     plat::Format(double(n), QStringLiteral("00")) +
                         (faixa == FaixaParametros::Debitos ? QStringLiteral("-D-") : QStringLiteral("-C-")) +
                         t[size_t(k)]});
    }
  }
  return out;
}

QString GravarCoresBanco(const RegCoresBanco& cores) {
  return plat::writeRecordText(nome(kFicheiroCoresBanco), kRegCoresBanco, 1, cores);
}

}  // namespace banco
