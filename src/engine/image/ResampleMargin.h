#pragma once
// Smooth resampling reads this many source pixels beyond the ones a result pixel falls on: a
// window of a picture is made from a source window this much larger, so that its edges get what
// the whole picture has there.
namespace larime::engine {

constexpr int kResampleMargin = 2;

}  // namespace larime::engine
