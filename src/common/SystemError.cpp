/*
 * Turns an errno value into a short Portuguese phrase, chosen by one switch whose cases are
 * grouped by the kind of thing that failed. The phrases start in lower case and end without a full
 * stop, so that they can stand inside a longer message. Nothing here reads errno or keeps state:
 * the result depends on the argument alone, and a number with no phrase of its own still gives a
 * text that shows it.
 */
#include "common/SystemError.h"

#include <cerrno>

namespace termalis {

// Callers should take errno straight after the failed call, before another library call can
// overwrite it. Building the string here may allocate, but the number was passed by value and
// cannot change under the switch.
std::string SystemErrorText(int errorNumber) {
  // Case labels need distinct values. On Linux EWOULDBLOCK equals EAGAIN and ENOTSUP equals
  // EOPNOTSUPP, so adding either name beside its twin does not compile; the case present already
  // answers for both.
  switch (errorNumber) {
    // Files and folders.
    case ENOENT: return "arquivo ou diretório inexistente";
    case EACCES: return "permissão negada";
    case EPERM: return "operação não permitida";
    case EISDIR: return "é um diretório";
    case ENOTDIR: return "um componente do caminho não é um diretório";
    case ENOTEMPTY: return "o diretório não está vazio";
    case EEXIST: return "o arquivo já existe";
    case ENAMETOOLONG: return "nome de arquivo muito longo";
    case ELOOP: return "links simbólicos demais no caminho";
    case EMLINK: return "links demais para o arquivo";
    // Given by rename and link, which cannot cross from one mounted file system to another.
    case EXDEV: return "o destino está em outro sistema de arquivos";
    case ETXTBSY: return "arquivo de programa em uso";
    case EBUSY: return "dispositivo ou recurso ocupado";
    case ESTALE: return "o arquivo remoto não está mais disponível";
    // Also the result of a write past the process's file-size limit once SIGXFSZ is ignored.
    case EFBIG: return "arquivo grande demais";
    case EOVERFLOW: return "valor grande demais para o tipo de dado";
    case ESPIPE: return "não é possível posicionar neste arquivo";
    case EBADF: return "descritor de arquivo inválido";
    case ENOEXEC: return "o arquivo não é um programa executável";
    case E2BIG: return "lista de argumentos longa demais";
    // The disk and the file system.
    case ENOSPC: return "não há espaço livre no dispositivo";
    case EDQUOT: return "cota de disco excedida";
    case EROFS: return "sistema de arquivos somente para leitura";
    case EIO: return "erro de entrada/saída";
    case EUCLEAN: return "a estrutura do sistema de arquivos precisa de reparo";
    case ENOMEDIUM: return "não há mídia no dispositivo";
    case EMEDIUMTYPE: return "tipo de mídia errado";
    case EREMOTEIO: return "erro de entrada/saída remota";
    case ENOLCK: return "não há travas disponíveis";
    case ENODATA: return "não há dados disponíveis";
    case ENOSYS: return "operação não implementada pelo sistema";
    case EOPNOTSUPP: return "operação não suportada";
    case ENOTTY: return "operação imprópria para este tipo de arquivo";
    // Besides a missing device, this is what a non-blocking, write-only open of a FIFO gives when
    // nobody is reading it.
    case ENXIO: return "dispositivo ou endereço inexistente";
    case ENODEV: return "dispositivo inexistente";
    case ENOTBLK: return "é preciso um dispositivo de blocos";
    // Processes and resources.
    case EMFILE: return "arquivos abertos demais neste processo";
    case ENFILE: return "arquivos abertos demais no sistema";
    case ENOMEM: return "memória insuficiente";
    case EAGAIN: return "recurso temporariamente indisponível";
    case EINTR: return "operação interrompida";
    case EINVAL: return "argumento inválido";
    case EDEADLK: return "impasse de trava evitado";
    case ECHILD: return "não há processo filho";
    case ESRCH: return "processo inexistente";
    case ECANCELED: return "operação cancelada";
    case ETIMEDOUT: return "tempo esgotado";
    case ERANGE: return "resultado fora do intervalo";
    case EDOM: return "argumento fora do domínio da função";
    case EILSEQ: return "sequência de bytes inválida";
    case EFAULT: return "endereço inválido";
    // Pipes and remote file systems.
    case EPIPE: return "a outra ponta da fila foi fechada";
    case ENOTCONN: return "o sistema de arquivos remoto não está conectado";
    case ECONNREFUSED: return "conexão recusada";
    case ECONNRESET: return "conexão interrompida pela outra ponta";
    case ECONNABORTED: return "conexão abortada";
    case EHOSTDOWN: return "o servidor está fora do ar";
    case EHOSTUNREACH: return "não há caminho até o servidor";
    case ENETDOWN: return "a rede está fora do ar";
    case ENETUNREACH: return "a rede está inalcançável";
    case EPROTO: return "erro de protocolo";
    case EBADMSG: return "mensagem inválida";
    case ENOKEY: return "a chave necessária não está disponível";
    case EKEYEXPIRED: return "a chave expirou";
    // Zero means no error number was recorded; a text meaning "success" would mislead in a message
    // about a failure.
    case 0: return "erro desconhecido";
    // Never the C library's English text: the message stays Portuguese.
    default: return "erro do sistema número " + std::to_string(errorNumber);
  }
}

}  // namespace termalis
