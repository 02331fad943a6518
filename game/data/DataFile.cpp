#include "game/data/DataFile.h"

#include "engine/core/Files.h"
#include "engine/core/JsonChecks.h"

namespace inkblade {

std::optional<std::string> ReadDataFile(const std::string& path, std::uintmax_t maxBytes,
                                        std::optional<DataError>& error) {
  std::optional<std::uintmax_t> size = engine::FileSize(path);
  if (size && *size > maxBytes) {
    error = DataError{
        path, 0, 0,
        "the file has " + std::to_string(*size) + " bytes; at most " + std::to_string(maxBytes) + " are allowed"};
    return std::nullopt;
  }
  std::optional<std::string> text = size ? engine::ReadTextFile(path) : std::nullopt;
  // A file that grew between the two looks is as suspect as one that was large to begin with.
  if (!text || text->size() > maxBytes) error = DataError{path, 0, 0, "cannot read the file"};
  if (error) return std::nullopt;
  return text;
}

std::optional<DataError> FindJsonSyntaxError(std::string_view text) {
  std::optional<engine::JsonSyntaxError> e = engine::LocateJsonSyntaxError(text);
  if (!e) return std::nullopt;
  return DataError{{}, e->at.line, e->at.column, "not valid JSON: " + e->reason};
}

}  // namespace inkblade
