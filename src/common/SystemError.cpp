#include "common/SystemError.h"

#include <cerrno>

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
    case ENXIO: return "dispositivo ou endereço inexistente";
    case ENODEV: return "dispositivo inexistente";
    case EEXIST: return "o arquivo já existe";
    case EBUSY: return "dispositivo ou recurso ocupado";
    case ETXTBSY: return "arquivo de programa em uso";
    case EAGAIN: return "recurso temporariamente indisponível";
    case EINTR: return "operação interrompida";
    case EINVAL: return "argumento inválido";
    case ENOMEM: return "memória insuficiente";
    case EPIPE: return "a outra ponta da fila foi fechada";
    case ESPIPE: return "não é possível posicionar neste arquivo";
    case EXDEV: return "o destino está em outro sistema de arquivos";
    case EMLINK: return "links demais para o arquivo";
    case ENOLCK: return "não há travas disponíveis";
    case EOPNOTSUPP: return "operação não suportada";
    case ESTALE: return "o arquivo remoto não está mais disponível";
    case ETIMEDOUT: return "tempo esgotado";
    case EOVERFLOW: return "valor grande demais para o tipo de dado";
    case EBADF: return "descritor de arquivo inválido";
    case 0: return "erro desconhecido";
    // Never the C library's English text: the message stays Portuguese.
    default: return "erro do sistema número " + std::to_string(errorNumber);
  }
}

}  // namespace termalis
