/*
 * Keeps location and problem apart and rebuilds the joined message after each change, so what()
 * only returns stored text; Prepend invalidates pointers it returned earlier.
 */
#include "tables/cfg/SerializationException.h"

namespace cfg {

SerializationException::SerializationException(std::string where, std::string problem)
    : m_Where(std::move(where)), m_Problem(std::move(problem)) {
  Compose();
}

void SerializationException::Prepend(const std::string& outer) {
  m_Where = outer + m_Where;
  Compose();
}

void SerializationException::Compose() {
  m_Message = m_Where.empty() ? m_Problem : m_Where + ": " + m_Problem;
}

}  // namespace cfg
