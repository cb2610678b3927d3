/*
 * Keeps the draw list as the tail of the change record, so Again can cut words and pool back to
 * where Write marked them and append only that part anew.
 */
#include "ui/web/change_buffer.h"

namespace kadan::web {

ChangeBuffer::ChangeBuffer() {
    drawWord_ = words_.size();
    words_[change_words::kDrawAt] = static_cast<int32_t>(drawWord_);
    draw_.WriteEmpty(words_);
    words_[drawWord_ + draw_words::kRunText] = Address(pool_.data());
    words_[change_words::kPool] = Address(pool_.data());
}

void ChangeBuffer::Draw(const FrontSession& session, const PageRaster& raster) {
    words_[change_words::kDrawAt] = static_cast<int32_t>(drawWord_);
    // The list is appended, so words_ must end exactly at drawWord_ here.
    draw_.Write(session.picture(), areas_, raster.shown() != nullptr, words_, pool_);
    // The pool is complete: its address holds until the next record.
    words_[drawWord_ + draw_words::kRunText] = Address(pool_.data());
    words_[change_words::kPool] = Address(pool_.data());
}

const int32_t* ChangeBuffer::Again(const FrontSession& session, const PageRaster& raster) {
    words_.resize(drawWord_);
    pool_.resize(drawPool_);
    draw_.Forget();
    Draw(session, raster);
    return words_.data();
}

void ChangeBuffer::Text(int startWord, const std::string& text) {
    // The start is taken before the append: with 10 bytes pooled, a 3-byte text is recorded as 10,
    // 3.
    words_[static_cast<std::size_t>(startWord)] = static_cast<int32_t>(pool_.size());
    words_[static_cast<std::size_t>(startWord) + 1] = static_cast<int32_t>(text.size());
    pool_ += text;
}

}  // namespace kadan::web
