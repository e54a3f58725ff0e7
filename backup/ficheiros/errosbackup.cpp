/*
 * Turns failures into what the user reads: an errno or a Qt file error becomes a run-time number,
 * and a number becomes a text from a fixed table. FalhaFicheiro carries number, path and reason
 * together, so that a caller passes on one value and tests it as a bool. The second half measures
 * volumes, both queries going through one helper that decides whether the volume is ready. No
 * state is kept between calls.
 */
#include "backup/ficheiros/errosbackup.h"
#include "platform/errosistema.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

#include "platform/errosistema.h"

namespace copias {

namespace {

// Each text brings its own separator (" - " or line breaks), because TextoErro puts nothing
// between the number and the row.
struct LinhaErro {
  qint16 numero;
  const char* texto;  // UTF-8; "\r\n" between lines
};

// The fixed table of the run-time errors the windows name.
constexpr LinhaErro kTabela[] = {
    {3, " - Return sem Gosub"},
    {5, " - Chamada de Procedimento inválido..."},
    {6, " - Overflow - Caracter não válido numa\r\nvariável ou variável vazia,\r\nou sem valores..."},
    {7, " - Memória Insuficiente..."},
    {9, " - Escrita fora do sítio,..."},
    {10, " - Variável array é fixa ou está temporáriamente\r\nfechada para escrita..."},
    {11, " - Divizão por zero..."},
    {13, " - Tipo de formatação numérica inválida..."},
    {14, " - Fora do espaço possivel de\r\nalocação numa variável..."},
    {16, " - Expressão demasiado complexa..."},
    {17, " - Não consigo executar a operação pedida..."},
    {18, " - Interrupção efectuada pelo utilizador..."},
    {48, " - Erro ao ler um ficheiro tipo dll..."},
    {49, " - Convenção com dll inválida..."},
    {51, " - Erro Interno..."},
    {52, " - Ficheiro danificado ou inválido..."},
    {53, " - O ficheiro não foi encontrado..."},
    {54, " - Modo de abertura de ficheiro inválido..."},
    {55, " - O ficheiro está aberto e ocupado..."},
    {57, " - Erro de endereço I/O..."},
    {58, " - Ficheiro já existe..."},
    {59, " - Tamanho de registo inválido..."},
    {61, " - O disco está cheio..."},
    {62, " - a instrução input passou\r\no fim do ficheiro..."},
    {63, " - Nº de registo inválido..."},
    {67, " - Demasiados ficheiros..."},
    {68, " - Endereço inacessível..."},
    {70, " - Permissão de acesso negada..."},
    {71, " - O disco não está preparado..."},
    {74, " - Impossivel renomear com o drive diferente..."},
    {75, " - unidade ou caminho de acesso inválido,\r\nficheiro não acessivel..."},
    {76, " - Caminho não encotrado..."},
    {339, "\r\n\r\nUm componente ou uma das suas dependências não\r\nfoi devidamente registado, está em falta ou é inválido."},
    {381, " - Não existem elementos...\r\nReferência inválida..."},
    {plat::kErroFormatoFoto, plat::kTextoFormatoFoto},  // the picture loader's refusal
    {482, " - Erro da Impressora...\r\nVerifique se a Impressora está bem ligada..."},
    {8002, " - Porta de Comunicações Inválida...\r\nEscreva um número válido..."},
    {30009, " - Impossivel a ordenação e acesso ... "},
    {31001, " - Fora de memória..."},
    {31007, " - Erro ao ler ficheiro..."},
};
// A row added or dropped stops the build until this count follows; the header's comment gives the
// same number.
static_assert(std::size(kTabela) == 40);

}  // namespace

// The first row with the number wins, and `descricao` is then ignored: 61 gives "Erro Nº 61 - O
// disco está cheio...", while 99, which has no row, gives "Erro Nº 99 " and the description.
QString TextoErro(qint16 n, const QString& descricao) {
  const QString inicio = QStringLiteral("Erro Nº ") + QString::number(n);
  for (const LinhaErro& l : kTabela)
    if (l.numero == n) return inicio + QString::fromUtf8(l.texto);
  return inicio + QLatin1Char(' ') + descricao;
}

qint16 numeroErro(int e) { return plat::numeroErroSistema(e); }

qint16 numeroErro(const QFileDevice& f, int e) {
  // errno tells more than Qt's error kind, so it decides whenever it is set; the caller must save
  // it before another call overwrites it. With both clear the result is 0, which FalhaFicheiro
  // reads as no failure.
  if (e != 0) return numeroErro(e);
  switch (f.error()) {
    case QFileDevice::NoError: return 0;
    case QFileDevice::PermissionsError: return erros::kPermissao;
    case QFileDevice::OpenError: return erros::kNaoEncontrado;
    case QFileDevice::ResizeError: return erros::kDiscoCheio;
    default: return erros::kIO;
  }
}

FalhaFicheiro FalhaFicheiro::doErrno(int err, const QString& ficheiro) {
  return {numeroErro(err), ficheiro, plat::razaoSistema(err)};
}

FalhaFicheiro falhaEstado(const plat::LeituraEstado& l, const QString& caminho) {
  return {l.erro == EFBIG ? erros::kCaminho : numeroErro(l.erro), caminho, l.razao()};
}

namespace {

// The volume that holds the path, or an invalid one when the path is on no ready volume.
QStorageInfo volume(const QString& caminho, qint16* erro) {
  // A default QStorageInfo is invalid, so an empty or missing path falls into the same refusal as
  // a volume that is not ready.
  QStorageInfo v;
  if (!caminho.isEmpty() && QFileInfo::exists(caminho)) v.setPath(QDir(caminho).absolutePath());
  if (!v.isValid() || !v.isReady()) {
    if (erro) *erro = erros::kNaoPreparado;
    return {};
  }
  if (erro) *erro = 0;
  return v;
}

}  // namespace

qint64 TamanhoDisco(const QString& caminho, qint16* erro) {
  // A refused volume comes back invalid, so -1 stays distinct from a true size of 0.
  const QStorageInfo v = volume(caminho, erro);
  return v.isValid() ? v.bytesTotal() : -1;
}

qint64 EspacoLivreDisco(const QString& caminho, qint16* erro) {
  const QStorageInfo v = volume(caminho, erro);
  // Free bytes of the whole volume; under quotas this can exceed what the user may still write.
  return v.isValid() ? v.bytesFree() : -1;
}

}  // namespace copias
