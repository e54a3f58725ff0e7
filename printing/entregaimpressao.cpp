#include "printing/entregaimpressao.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/errosistema.h"

namespace impressao {

namespace {

EntregaImpressao& substituta() {
  static EntregaImpressao e;
  return e;
}

QString razaoCups() {
  const char* t = cupsLastErrorString();
  if (t && *t) return plat::razaoEmPortugues(QString::fromUtf8(t));
  return QString::fromUtf8(ippErrorString(cupsLastError()));
}

// The file's documents one after the other, each as its own document of one job; a
// job that cannot be sent whole is cancelled, so nothing of it prints.
QString entregarCups(const TrabalhoImpressao& t) {
  if (t.documentos.empty()) return {};
  std::vector<std::pair<QByteArray, QByteArray>> opcoes;
  if (!t.papel.isEmpty()) opcoes.emplace_back("media", t.papel.toUtf8());
  if (t.copias > 1) {
    opcoes.emplace_back("copies", QByteArray::number(t.copias));
    if (t.agrupar) opcoes.emplace_back("Collate", "True");
  }
  if (!t.lados.isEmpty()) opcoes.emplace_back("sides", t.lados.toUtf8());
  if (t.paisagem) opcoes.emplace_back("landscape", "");
  int paginas = 1;
  for (const DocumentoImpressao& d : t.documentos) paginas = std::max(paginas, d.paginas);
  opcoes.emplace_back("page-ranges", "1-" + QByteArray::number(paginas));
  std::vector<cups_option_t> cups;
  for (auto& [nome, valor] : opcoes) cups.push_back({nome.data(), valor.data()});

  const int fd = ::open(QFile::encodeName(t.ficheiro).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return plat::razaoSistema(errno);
  // The print system knows a printer's instance by its printer's name; the instance is
  // only the user's set of options for it.
  const QByteArray impressora = t.impressora.section(u'/', 0, 0).toUtf8();
  const QByteArray titulo = t.titulo.toUtf8();
  const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, impressora.constData(), titulo.constData(),
                                     int(cups.size()), cups.data());
  if (trabalho <= 0) {
    const QString razao = razaoCups();
    ::close(fd);
    return razao;
  }
  QString razao;
  QByteArray bloco(1 << 16, Qt::Uninitialized);
  for (size_t i = 0; i < t.documentos.size() && razao.isEmpty(); ++i) {
    const DocumentoImpressao& d = t.documentos[i];
    const bool ultimo = i + 1 == t.documentos.size();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, impressora.constData(), trabalho, titulo.constData(), CUPS_FORMAT_PDF,
                          ultimo) != HTTP_STATUS_CONTINUE) {
      razao = razaoCups();
      break;
    }
    for (qint64 feito = 0; feito < d.tamanho;) {
      const size_t pedir = size_t(std::min<qint64>(bloco.size(), d.tamanho - feito));
      const ssize_t lido = ::pread(fd, bloco.data(), pedir, off_t(d.inicio + feito));
      if (lido < 0 && errno == EINTR) continue;
      if (lido <= 0) {
        razao = lido < 0 ? plat::razaoSistema(errno) : QStringLiteral("o ficheiro da impressão ficou incompleto");
        break;
      }
      if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bloco.constData(), size_t(lido)) != HTTP_STATUS_CONTINUE) {
        razao = razaoCups();
        break;
      }
      feito += lido;
    }
    const bool enviado = razao.isEmpty();
    // Every "successful-ok-…" status is below the redirections.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, impressora.constData()) >= IPP_STATUS_REDIRECTION_OTHER_SITE && enviado)
      razao = razaoCups();
  }
  ::close(fd);
  // A job of several documents that is not cancelled prints those it has once the print
  // system stops waiting for the next: the user is told so.
  if (!razao.isEmpty() && cupsCancelJob2(CUPS_HTTP_DEFAULT, impressora.constData(), trabalho, 0) != IPP_STATUS_OK)
    razao += QStringLiteral("\nO trabalho %1 não pôde ser cancelado e pode ainda imprimir as páginas já enviadas: %2")
                 .arg(trabalho)
                 .arg(razaoCups());
  return razao;
}

}  // namespace

void DefinirEntregaImpressao(const EntregaImpressao& entrega) { substituta() = entrega; }

bool EntregaSubstituida() { return bool(substituta()); }

QString EntregarImpressao(const TrabalhoImpressao& trabalho) {
  return substituta() ? substituta()(trabalho) : entregarCups(trabalho);
}

}  // namespace impressao
