#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace koyo::fuzz {

// Quiets the messages of the code under test and gives every run one private
// folder (under /dev/shm when there is one, so that the many small files of a
// fuzzing run never reach a disk). Working copies go there too.
const std::string& RunFolder();

// Writes the input to a file of that name in the run folder; its path.
std::string InputFile(const std::string& name, const std::uint8_t* data, std::size_t size);

} // namespace koyo::fuzz

// The entry point that libFuzzer and the replay main call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
