#include "bank/ficheiros/actualizacaocontas.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <string_view>

#include "bank/ficheiros/bancoficheiros.h"
#include "platform/counters.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/errosistema.h"

namespace banco {

namespace {

constexpr int kNovo = kRegContaBancaria.length();

// Where each field of the older record goes: offset and width there, offset and width here.
struct Campo {
  int de, largura, para, larguraNova;
};
// The older record has no table of its own: its offsets and widths are written here.
consteval Campo campo(int de, int largura, std::string_view nome) {
  return {de, largura, plat::offsetOf(kRegContaBancaria, nome), plat::widthOf(kRegContaBancaria, nome)};
}
constexpr Campo kCampos[] = {
    campo(0, 2, "CodInt"),
    campo(2, 10, "NumeroConta"),
    campo(12, 50, "NomeTitular"),
    campo(62, 50, "NomeTitular2"),
    campo(112, 50, "NomeBanco"),
    campo(162, 50, "Morada"),
    campo(212, 50, "Localidade"),
    campo(262, 30, "Dependencia"),
    campo(292, 30, "GestorConta"),
    campo(322, 15, "Telefone"),
    campo(337, 15, "Fax"),
    campo(352, 50, "Email"),
    campo(402, 4, "NibBanco"),
    campo(406, 4, "NibBalcao"),
    campo(410, 11, "NibConta"),
    campo(421, 2, "NibDigitos"),
    campo(423, 4, "Sit"),
};

// The account type, BIC and IBAN stay zero bytes; a widened text is blank-padded.
QByteArray converter(const char* antigo) {
  QByteArray novo(kNovo, '\0');
  for (const Campo& c : kCampos) {
    std::memcpy(novo.data() + c.para, antigo + c.de, size_t(c.largura));
    if (c.larguraNova > c.largura) std::memset(novo.data() + c.para + c.largura, ' ', size_t(c.larguraNova - c.largura));
  }
  return novo;
}

QString nome(const char* f) { return QString::fromLatin1(f); }

ResultadoActualizacaoContas falhou(const QString& ficheiro, const QString& razao) {
  ResultadoActualizacaoContas r;
  r.estado = ResultadoActualizacaoContas::Falhou;
  r.mensagem = QStringLiteral("Não foi possível actualizar as fichas bancárias; o ficheiro \"%1\" ficou como "
                              "estava.\n")
                   .arg(nome(kFicheiroContasBancarias)) +
               plat::writeFailureText(ficheiro, razao);
  return r;
}

}  // namespace

ResultadoActualizacaoContas ActualizarFicheiroContas() {
  ResultadoActualizacaoContas r;
  QFile f(plat::resolvePath(nome(kFicheiroContasBancarias)));
  if (!f.exists()) return r;
  const qint64 tamanho = f.size();
  // The current form, or nothing in it: nothing to do.
  if (tamanho % kNovo == 0) return r;
  // Only the older form is converted; any other length would be garbled by it.
  if (tamanho % kComprimentoContaAntiga != 0) {
    r.estado = ResultadoActualizacaoContas::Danificado;
    r.mensagem = QStringLiteral("O ficheiro das fichas bancárias \"%1\" tem %2 bytes, um comprimento que não é de "
                                "fichas inteiras: está danificado e não foi alterado.")
                     .arg(nome(kFicheiroContasBancarias))
                     .arg(tamanho);
    return r;
  }
  if (!f.open(QIODevice::ReadOnly)) return falhou(nome(kFicheiroContasBancarias), plat::razaoFicheiro(f));
  const QByteArray antigo = f.readAll();
  f.close();
  if (antigo.size() != tamanho) return falhou(nome(kFicheiroContasBancarias), plat::razaoFicheiro(f));

  const qint64 n = tamanho / kComprimentoContaAntiga;
  QByteArray novo;
  novo.reserve(qsizetype(n * kNovo));
  qint16 ultimo = 0;
  for (qint64 i = 0; i < n; ++i) {
    const char* p = antigo.constData() + i * kComprimentoContaAntiga;
    const qint16 cod = qFromLittleEndian<qint16>(p);
    if (cod > 0) ultimo = cod;
    novo += converter(p);
  }

  // The copy of the old file first: without it nothing is changed.
  QString erro;
  if (!plat::rewriteFile(nome(kFicheiroContasAntigas), antigo, &erro)) return falhou(nome(kFicheiroContasAntigas), erro);
  if (!plat::rewriteFile(nome(kFicheiroContasConvertidas), novo, &erro))
    return falhou(nome(kFicheiroContasConvertidas), erro);
  if (!plat::writeCounterDouble(nome(kFicheiroContadorContasBancarias), ultimo, &erro))
    return falhou(nome(kFicheiroContadorContasBancarias), erro);
  if (!plat::rewriteFile(nome(kFicheiroContasBancarias), novo, &erro)) return falhou(nome(kFicheiroContasBancarias), erro);

  r.estado = ResultadoActualizacaoContas::Convertido;
  r.ultimoCodigo = ultimo;
  r.mensagem = QStringLiteral("Foi efectuada uma actualização nas fichas bancárias. Cod.") + QString::number(ultimo);
  return r;
}

}  // namespace banco
