// Locale tables: any bytes either give a table of string terms, or a refusal naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/locale_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto table = engine::services::parse_locale(std::string_view(reinterpret_cast<const char*>(data), size),
                                                    "Arabic", "fuzz/Arabic.json", error);
  if (!table && error.rfind("fuzz/Arabic.json: ", 0) != 0) std::abort();
  if (table && table->language != "Arabic") std::abort();
  return 0;
}
