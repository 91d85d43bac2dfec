/*
 * Keeps a multisampled framebuffer for the scene and copies it to the screen once the cameras have
 * drawn. Begin decides once per GL context whether the picture is wanted, makes or resizes it and
 * leaves it bound; Finish, called after a Begin that answered true, resolves it. A failure in
 * either clears wanted, so later frames go straight to the screen until the context changes.
 */
#include "engine/render/SceneTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::release() {
    // GL names belong to the context that made them; in another one the same numbers could name
    // other objects, so there they are only forgotten.
    if (context == GpuContext::Current() && GpuContext::Available()) {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        GLuint buffers[2] = {color, depth};
        glDeleteRenderbuffers(2, buffers);
    }
    framebuffer = color = depth = 0;
    w = h = 0;
}

bool SceneTarget::Begin(int width, int height) {
    if (context != GpuContext::Current()) {
        // Whatever was made belongs to the earlier context.
        framebuffer = color = depth = 0;
        w = h = 0;
        context = GpuContext::Current();
        GLint samples = 0, alpha = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_SAMPLES, &samples);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alpha);
        // A multisampled picture resolves only onto a screen of the same format.
        format = alpha > 0 ? GL_RGBA8 : GL_RGB8;
        wanted = samples <= 1;
    }
    if (!wanted || width <= 0 || height <= 0) return false;
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        GLuint buffers[2] = {0, 0};
        glGenRenderbuffers(2, buffers);
        color = buffers[0];
        depth = buffers[1];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Storage is kept while the size stays the same. After release or a context change w and h are
    // 0, which no accepted size matches, so storage is made anew.
    if (width == w && height == h) return true;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const GLsizei samples = std::min(4, most);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GLenum(format), width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The multisampled scene picture is incomplete; the scene draws straight to the screen");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        wanted = false;
        return false;
    }
    w = width;
    h = height;
    return true;
}

void SceneTarget::Finish() {
    // Past the resolve the depth is not needed: a tiled GPU need not write it back.
    const GLenum discard = GL_DEPTH_ATTACHMENT;
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 1, &discard);
    // Only the draw side moves to the screen; the read side still holds the picture bound in
    // Begin, the source of the blit.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box clips a blit, so one left enabled would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    // Older errors are drained first, so the check after the blit reports the blit alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (glGetError() != GL_NO_ERROR) {
        // The screen would stay empty; from the next frame the scene draws straight onto it.
        Log::Error("The multisampled scene picture does not resolve onto the screen; drawing straight to it");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        wanted = false;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
