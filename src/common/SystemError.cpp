#include "common/SystemError.h"

#include <cerrno>
#include <cstring>

namespace termalis {

std::string SystemErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOENT: return "arquivo ou diretório inexistente";
    case EACCES: return "permissão negada";
    case EPERM: return "operação não permitida";
    case EISDIR: return "é um diretório";
    case ENOTDIR: return "um componente do caminho não é um diretório";
    case ENOSPC: return "não há espaço livre no dispositivo";
    case EDQUOT: return "cota de disco excedida";
    case EROFS: return "sistema de arquivos somente para leitura";
    case EIO: return "erro de entrada/saída";
    case ENAMETOOLONG: return "nome de arquivo muito longo";
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case EFBIG: return "arquivo grande demais";
    case ELOOP: return "links simbólicos demais no caminho";
    case 0: return "erro desconhecido";
    default: return std::strerror(errorNumber);
  }
}

}  // namespace termalis
