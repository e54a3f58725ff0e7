#include "labels/impressaoetiquetas.h"

#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "designers/ficheirodesenho.h"
#include "designers/ficheiroetiqueta.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "printing/spool.h"
#include "printing/spoollistagem.h"
#include "printing/vabvx.h"
#include "platform/errosistema.h"

namespace etiquetas {

namespace {

[[noreturn]] void falhaLeitura(const QString& ficheiro, const QString& razao) {
  throw std::runtime_error(plat::readFailureText(ficheiro, razao).toStdString());
}

// The design as one card (desenho::DesenhoDeRegistos); a missing file is an error here.
desenho::DesenhoCartao LerDesenho(const QString& ficheiro) {
  if (!QFileInfo::exists(plat::resolvePath(ficheiro)))
    falhaLeitura(ficheiro, plat::razaoSistema(ENOENT));
  QString erro;
  const std::vector<desenho::RegItemEtiqueta> registos = desenho::LerDesenhoEtiqueta(ficheiro, &erro);
  if (!erro.isEmpty()) falhaLeitura(ficheiro, erro);
  return desenho::DesenhoDeRegistos(registos);
}

// The binding's data file in one read; a record is decoded only when a card asks for it.
class FonteDados {
 public:
  explicit FonteDados(const desenho::LigacaoEtiqueta& l) : l_(l) {
    QString erro;
    // A missing file holds no record, so every row is skipped.
    if (!desenho::LerBytesDesenho(l.ficheiroDados, bytes_, &erro)) falhaLeitura(l.ficheiroDados, erro);
    if (l.comprimentoRegisto > 0) contagem_ = bytes_.size() / l.comprimentoRegisto;
  }

  // The field values of record n, or nothing when n is no record or the record prints no card.
  std::optional<desenho::CamposRegisto> campos(qint32 n, const QDateTime& agora) const {
    if (n < 1 || n > contagem_ || !l_.campos) return std::nullopt;
    return l_.campos(bytes_.constData() + qint64(n - 1) * l_.comprimentoRegisto, agora);
  }

 private:
  const desenho::LigacaoEtiqueta& l_;
  QByteArray bytes_;
  qint64 contagem_ = 0;
};

}  // namespace

SaidaEtiquetas EscreverEtiquetas(const PedidoEtiquetas& p, const QString& spool, const QDateTime& agora,
                                 const std::function<void(int)>& progresso) {
  if (!p.ligacao) throw std::invalid_argument("EscreverEtiquetas: no binding");
  const desenho::LigacaoEtiqueta& l = *p.ligacao;
  const desenho::DesenhoCartao d = LerDesenho(p.ficheiroDesenho);
  const FonteDados dados(l);

  SaidaEtiquetas s;
  try {
    desenho::PassoCartoes passo(d.grelha);
    int feitas = 0;
    for (const qint32 n : p.numeros) {
      if (const auto campos = dados.campos(n, agora)) {
        desenho::EscreverCartao(l, d, *campos, passo.x(), passo.y(), passo.pagina(), spool, true);
        s.paginas = passo.pagina();
        ++s.cartoes;
        passo.avancar();
      }
      if (progresso) progresso(++feitas);
    }
    impressao::ConcluirSpoolEscrita();
  } catch (...) {
    // The engine lets go of a spool it cannot finish; the caller deletes the file.
    impressao::FecharSpoolEscrita();
    throw;
  }
  return s;
}

bool ImprimirEtiquetas(const PedidoEtiquetas& p, const DestinoEtiquetas& d, const QDateTime& agora,
                       const std::function<void(int)>& progresso) {
  // The engine holds one spool open for writing: a run must not start inside another.
  static bool correndo = false;
  const plat::RunGuard guarda(correndo);
  if (!guarda) return false;
  impressao::SpoolListagem spool;
  SaidaEtiquetas s;
  try {
    spool = impressao::SpoolListagem::novo();
    s = EscreverEtiquetas(p, spool, agora, progresso);
  } catch (const std::exception& e) {
    spool.falhou(e);
    return false;
  }
  // Set on both routes, so no later listing inherits an envelope run's landscape.
  const int orientacao = d.paisagem ? 2 : 1;
  if (d.previsao) {
    QList<qint16> paginas;
    for (int pg = 1; pg <= s.paginas; ++pg) paginas << qint16(pg);
    impressao::VaBvx::Abrir(spool, paginas, d.titulo, orientacao);
  } else {
    impressao::DefinirOrientacaoImpressora(orientacao);
    impressao::ImprimirSpoolImpressoraActual(spool, 1, qint16(s.paginas));
  }
  return true;
}

}  // namespace etiquetas
