#pragma once
// The one error a malformed table raises. It carries where the fault is ("TplMap[3].Complete")
// and what is wrong ("expected an array"); each level of the loader puts its own part of the
// location in front as the error travels up (member, then record index, then file name).
#include <stdexcept>
#include <string>

namespace cfg {

class SerializationException : public std::exception {
 public:
  SerializationException(std::string where, std::string problem);

  const char* what() const noexcept override { return m_Message.c_str(); }
  const std::string& Where() const { return m_Where; }
  const std::string& Problem() const { return m_Problem; }

  // Adds an outer part of the location: "[3]" before ".Complete", "TplMap" before "[3]...".
  void Prepend(const std::string& outer);

 private:
  void Compose();
  std::string m_Where;
  std::string m_Problem;
  std::string m_Message;
};

}  // namespace cfg
